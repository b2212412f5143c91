# Makes the page: index.html with its script, the files of page/ in order, written in place of
# the line that marks where it goes; with MINIFY (minify.mjs, run by NODE with NODE_PATH), the
# script made smaller first.
#   cmake -DPAGE=index.html "-DMODULES=page/page.js;page/notices.js;..." -DOUTPUT=site/index.html
#         [-DMINIFY=minify.mjs -DNODE=node -DNODE_PATH=/usr/share/nodejs] -P page_script.cmake
set(marker "<!-- The page's script, page/*.js, is written in here when the page is built. -->")
file(READ ${PAGE} page)
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no line ${marker}")
endif()
# Inside a <script> element the text "</script" would end it early.
function(check_inlinable text where)
    string(TOLOWER "${text}" lower)
    string(FIND "${lower}" "</script" early)
    if(NOT early EQUAL -1)
        message(FATAL_ERROR "${where} holds the text </script, which cannot be inlined")
    endif()
endfunction()
set(script "")
foreach(module IN LISTS MODULES)
    file(READ ${module} text)
    check_inlinable("${text}" ${module})
    string(APPEND script "${text}\n")
endforeach()
if(MINIFY)
    file(WRITE ${OUTPUT}.js "${script}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_PATH} ${NODE} ${MINIFY} ${OUTPUT}.js
                            ${OUTPUT}.min.js
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "minifying the page's script failed")
    endif()
    file(READ ${OUTPUT}.min.js script)
    file(REMOVE ${OUTPUT}.js ${OUTPUT}.min.js)
    check_inlinable("${script}" "the minified script")
    string(APPEND script "\n")
endif()
# The page's style made smaller too: comments out, each run of blanks one space, none beside
# a brace, a semicolon or a comma, nor after a declaration's colon (blanks that never change
# what the style says).
if(MINIFY)
    string(FIND "${page}" "<style>" style_at)
    string(FIND "${page}" "</style>" style_end)
    if(NOT style_at EQUAL -1 AND style_end GREATER style_at)
        math(EXPR style_from "${style_at} + 7")
        math(EXPR style_length "${style_end} - ${style_from}")
        string(SUBSTRING "${page}" 0 ${style_from} before)
        string(SUBSTRING "${page}" ${style_from} ${style_length} style)
        string(SUBSTRING "${page}" ${style_end} -1 after)
        string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
        string(REGEX REPLACE "[ \t\r\n]+" " " style "${style}")
        string(REGEX REPLACE " ?([{};,]) ?" "\\1" style "${style}")
        # A colon with a blank after it is a declaration's; a selector's never has one.
        string(REPLACE ": " ":" style "${style}")
        set(page "${before}${style}${after}")
    endif()
endif()
string(REPLACE "${marker}" "<script id=\"page-script\">\n${script}</script>" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
