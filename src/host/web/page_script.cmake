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
string(REPLACE "${marker}" "<script id=\"page-script\">\n${script}</script>" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
