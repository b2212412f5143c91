# Makes the one-file game: the page (as page_script.cmake made it) with the program written
# into it: the program's script takes the place of the <script src> that loads it, after its
# WebAssembly, packed by ZOPFLI as gzip and written as base64 in the element #program-wasm;
# the page's script, marked data-packed-program, unpacks it with the browser's
# DecompressionStream (page/program.js).
#   cmake -DPAGE=index.html -DSCRIPT=quillabee.js -DWASM=quillabee.wasm -DZOPFLI=zopfli
#         -DOUTPUT=quillabee.html -P one_file.cmake
set(loader "<script id=\"program\" class=\"program\" src=\"quillabee.js\" onerror=\"programMissing()\"></script>")
set(page_script "<script id=\"page-script\">")
file(READ ${PAGE} page)
foreach(line IN ITEMS "${loader}" "${page_script}")
    string(FIND "${page}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${PAGE} has no line ${line}")
    endif()
endforeach()
file(READ ${SCRIPT} script)
# Inside a <script> element the text "</script" would end it early.
string(TOLOWER "${script}" lower)
string(FIND "${lower}" "</script" early)
if(NOT early EQUAL -1)
    message(FATAL_ERROR "${SCRIPT} holds the text </script, which cannot be inlined")
endif()
execute_process(COMMAND ${ZOPFLI} --gzip -c ${WASM} OUTPUT_FILE ${OUTPUT}.wasm.gz RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "zopfli could not pack ${WASM}")
endif()
execute_process(COMMAND base64 -w0 ${OUTPUT}.wasm.gz OUTPUT_VARIABLE packed RESULT_VARIABLE failed)
file(REMOVE ${OUTPUT}.wasm.gz)
if(failed)
    message(FATAL_ERROR "base64 could not write ${WASM} as text")
endif()
string(REPLACE "${page_script}" "<script id=\"page-script\" data-packed-program>" page "${page}")
string(REPLACE "${loader}"
               "<script type=\"application/gzip\" id=\"program-wasm\">${packed}</script>\n<script id=\"program\" class=\"program\">\n${script}\n</script>"
               page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
