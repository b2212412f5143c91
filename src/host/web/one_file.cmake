# Makes the one-file game: the page (as page_script.cmake made it) with its program script
# (built with SINGLE_FILE, so the WebAssembly is inside it) written into the page in place of
# the <script src> that loads it.
#   cmake -DPAGE=index.html -DSCRIPT=quillabee.js -DOUTPUT=quillabee.html -P one_file.cmake
set(loader "<script id=\"program\" class=\"program\" src=\"quillabee.js\" onerror=\"programMissing()\"></script>")
file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
string(FIND "${page}" "${loader}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no line ${loader}")
endif()
# Inside a <script> element the text "</script" would end it early.
string(TOLOWER "${script}" lower)
string(FIND "${lower}" "</script" early)
if(NOT early EQUAL -1)
    message(FATAL_ERROR "${SCRIPT} holds the text </script, which cannot be inlined")
endif()
string(REPLACE "${loader}" "<script id=\"program\" class=\"program\">\n${script}\n</script>" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
