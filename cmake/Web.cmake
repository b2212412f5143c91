# The browser build, one program in two forms:
#   site/           a static folder of index.html, quillabee.js and quillabee.wasm, to serve;
#   quillabee.html  one self-contained file (the page with the same program and its WebAssembly
#                   written inside it) that plays when opened straight from disk.
set(QUILLABEE_SITE ${CMAKE_BINARY_DIR}/site)
set(QUILLABEE_ONE_FILE ${CMAKE_BINARY_DIR}/quillabee.html)

add_library(quillabee_web_host STATIC src/host/web/web_host.cpp src/host/web/page_bridge.cpp src/host/web/web_keys.cpp
                                      src/host/web/page_results.cpp src/host/web/page_platform.cpp)
target_link_libraries(quillabee_web_host PUBLIC quillabee_core quillabee_host_frames quillabee_results
                                                quillabee_package)
# The report's code is built for speed like the rest (-O3): built for size (-Oz), the page's
# report of a 1 MB results file took 110 ms where it takes 96, for 2 KB less WebAssembly.
# The files that make the report from rows already read neither throw nor catch: built
# without exceptions, their calls go straight to what they call, not through the emulated
# exceptions' invoke_* in JavaScript (86 ms -> 69 ms, and 25 KB less WebAssembly). Reading a
# file, where the errors are thrown and caught, keeps them; only running out of memory could
# pass through these files, and that stops the program either way.
set_source_files_properties(
    src/results/report_html.cpp src/results/report_model.cpp src/results/report_chart.cpp
    src/results/report_summary.cpp src/results/report_words.cpp src/results/text_pool.cpp
    DIRECTORY ${CMAKE_SOURCE_DIR}/src/results PROPERTIES COMPILE_OPTIONS -fno-exceptions)

# The services' waits sleep in the browser's event loop: ASYNCIFY lets them return to it.
# The page calls the reading of results files and the report itself (report_exports.cpp), and
# the rules it shows its users: quoting, and what keeps a word out of a list (rule_exports.cpp);
# and the files a teacher gives out, and the values set on leaving a platform (package_exports.cpp).
# ASYNCIFY instruments every function that might be on the stack during a wait, and counts
# any call through a pointer (exceptions' invoke_* included) as such. asyncify_remove.txt lists
# what never is: the results and package code, their exports and the rule exports (no
# services, no callbacks); the texts' code, the dump's text and the screen's words for a screen
# reader, the word list's and the tunes' readers, the page's word list, file name and date; and
# the C++ and C libraries' strings, containers, exceptions' classes, dynamic_cast and printf,
# whose pointers are handlers and streams that never wait (std::function is not among them: its
# targets do). The results code saves about 75 KB of WebAssembly; the rest 30 KB more, and a
# tenth of the page's report's time.
set(QUILLABEE_WEB_LINK_OPTIONS -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
                               -sASYNCIFY_REMOVE=@${CMAKE_SOURCE_DIR}/src/host/web/asyncify_remove.txt
                               -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
                               -sEXIT_RUNTIME=0
                               "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_quillabee_results_most_bytes,_quillabee_report_clear,_quillabee_results_of_pupil,_quillabee_report_add,_quillabee_report_html,_quillabee_report_header_bytes,_quillabee_report_folder_takes,_quillabee_quoted,_quillabee_without_blanks,_quillabee_word_problem,_quillabee_sentence_problem,_quillabee_list_lines,_quillabee_package_make,_quillabee_package_size,_quillabee_package_problem,_quillabee_platform_leaving"
                               -sEXPORTED_RUNTIME_METHODS=ccall)

add_executable(quillabee_web src/host/web/web_main.cpp src/host/web/report_exports.cpp
                             src/host/web/rule_exports.cpp src/host/web/package_exports.cpp)
target_link_libraries(quillabee_web PRIVATE quillabee_web_host)
set_target_properties(quillabee_web PROPERTIES OUTPUT_NAME quillabee SUFFIX .js
                                               RUNTIME_OUTPUT_DIRECTORY ${QUILLABEE_SITE})
target_link_options(quillabee_web PRIVATE ${QUILLABEE_WEB_LINK_OPTIONS})
set_property(TARGET quillabee_web PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/web/asyncify_remove.txt)

# What makes the page small: terser (Debian's node-terser, run by node) takes the blanks and
# the local names out of the page's script and emscripten's, and zopfli packs the WebAssembly
# for the one file (gzip, which the browsers' own DecompressionStream unpacks), a few per cent
# smaller than gzip -9. QUILLABEE_WEB_MINIFY=OFF keeps the scripts as written, to read them in
# the browser's debugger.
option(QUILLABEE_WEB_MINIFY "Minify the page's script and the program's" ON)
find_program(QUILLABEE_NODE NAMES node nodejs REQUIRED)
find_program(QUILLABEE_ZOPFLI zopfli REQUIRED)
find_path(QUILLABEE_NODE_MODULES terser/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH)
set(QUILLABEE_MINIFY "")
if(QUILLABEE_WEB_MINIFY)
    if(NOT QUILLABEE_NODE_MODULES)
        message(FATAL_ERROR "terser is missing: install Debian's node-terser, or configure with -DQUILLABEE_WEB_MINIFY=OFF")
    endif()
    set(QUILLABEE_MINIFY ${CMAKE_SOURCE_DIR}/src/host/web/minify.mjs)
    add_custom_command(TARGET quillabee_web POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${QUILLABEE_NODE_MODULES} ${QUILLABEE_NODE} ${QUILLABEE_MINIFY}
                ${QUILLABEE_SITE}/quillabee.js ${QUILLABEE_SITE}/quillabee.js
        COMMENT "Minifying quillabee.js"
        VERBATIM)
endif()

# The page's script, in the order the page runs it: each file one part of the page.
set(QUILLABEE_PAGE_MODULES
    src/host/web/page/page.js     # the page as it came, downloads, the options' text
    src/host/web/page/rules.js    # the program's rules the page asks for, once it has started
    src/host/web/page/notices.js  # the lines under the picture
    src/host/web/page/access.js   # the screen's words for assistive technology, dialogs
    src/host/web/page/options.js  # the game's options read from the page's
    src/host/web/page/comfort.js  # larger text and a plainer font around the game
    src/host/web/page/platform.js # the school's platform: SCORM or Kolibri, when the page is in one
    src/host/web/page/sound.js    # notes through Web Audio
    src/host/web/page/speech.js   # words said through speechSynthesis
    src/host/web/page/host.js     # the canvas, the keyboard, the touch buttons, the waits
    src/host/web/page/results.js  # results kept in the browser, and the report
    src/host/web/page/program.js  # loading the program, and telling what stopped it
    src/host/web/page/teacher.js  # the page for teachers
    src/host/web/page/package.js) # the teacher's downloads for a learning platform and Kolibri
list(TRANSFORM QUILLABEE_PAGE_MODULES PREPEND ${CMAKE_SOURCE_DIR}/)
# The ready word lists, for the teacher's "Start from a list", as a part of the script made from
# data/lists, before the teacher's form that offers them.
file(GLOB QUILLABEE_READY_LISTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lists/*.quillabee)
set(QUILLABEE_READY_LISTS_SCRIPT ${CMAKE_BINARY_DIR}/page/ready_lists.js)
add_custom_command(
    OUTPUT ${QUILLABEE_READY_LISTS_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page
    COMMAND ${QUILLABEE_NODE} ${CMAKE_SOURCE_DIR}/src/host/web/ready_lists.mjs ${QUILLABEE_READY_LISTS_SCRIPT}
            ${QUILLABEE_READY_LISTS}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/host/web/ready_lists.mjs ${QUILLABEE_READY_LISTS}
    COMMENT "Writing the ready word lists into the page's script")
list(FIND QUILLABEE_PAGE_MODULES ${CMAKE_SOURCE_DIR}/src/host/web/page/teacher.js teacher_at)
list(INSERT QUILLABEE_PAGE_MODULES ${teacher_at} ${QUILLABEE_READY_LISTS_SCRIPT})
add_custom_command(
    OUTPUT ${QUILLABEE_SITE}/index.html
    COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_SOURCE_DIR}/src/host/web/index.html "-DMODULES=${QUILLABEE_PAGE_MODULES}"
            -DOUTPUT=${QUILLABEE_SITE}/index.html -DNODE=${QUILLABEE_NODE} -DNODE_PATH=${QUILLABEE_NODE_MODULES}
            -DMINIFY=${QUILLABEE_MINIFY} -P ${CMAKE_SOURCE_DIR}/src/host/web/page_script.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/src/host/web/index.html ${CMAKE_SOURCE_DIR}/src/host/web/page_script.cmake
            ${CMAKE_SOURCE_DIR}/src/host/web/minify.mjs ${QUILLABEE_PAGE_MODULES}
    VERBATIM
    COMMENT "Making the page")
add_custom_command(
    OUTPUT ${QUILLABEE_ONE_FILE}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${QUILLABEE_SITE}/index.html -DSCRIPT=$<TARGET_FILE:quillabee_web>
            -DWASM=${QUILLABEE_SITE}/quillabee.wasm -DZOPFLI=${QUILLABEE_ZOPFLI} -DOUTPUT=${QUILLABEE_ONE_FILE}
            -P ${CMAKE_SOURCE_DIR}/src/host/web/one_file.cmake
    DEPENDS ${QUILLABEE_SITE}/index.html ${CMAKE_SOURCE_DIR}/src/host/web/one_file.cmake quillabee_web
    COMMENT "Making the one file quillabee.html")
add_custom_target(quillabee_page ALL DEPENDS ${QUILLABEE_SITE}/index.html ${QUILLABEE_ONE_FILE})
