# Makes the page: index.html with its script, the files of page/ in order, written in place of
# the line that marks where it goes.
#   cmake -DPAGE=index.html "-DMODULES=page/page.js;page/notices.js;..." -DOUTPUT=site/index.html -P page_script.cmake
set(marker "<!-- The page's script, page/*.js, is written in here when the page is built. -->")
file(READ ${PAGE} page)
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no line ${marker}")
endif()
set(script "")
foreach(module IN LISTS MODULES)
    file(READ ${module} text)
    # Inside a <script> element the text "</script" would end it early.
    string(TOLOWER "${text}" lower)
    string(FIND "${lower}" "</script" early)
    if(NOT early EQUAL -1)
        message(FATAL_ERROR "${module} holds the text </script, which cannot be inlined")
    endif()
    string(APPEND script "${text}\n")
endforeach()
string(REPLACE "${marker}" "<script id=\"page-script\">\n${script}</script>" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
