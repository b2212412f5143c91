# The browser build: the game on the web host, as one static folder (site/) holding
# index.html, quillabee.js and quillabee.wasm.
set(QUILLABEE_SITE ${CMAKE_BINARY_DIR}/site)

add_executable(quillabee_web src/host/web/web_main.cpp src/host/web/web_host.cpp src/host/web/page_bridge.cpp
                             src/host/web/web_keys.cpp)
target_link_libraries(quillabee_web PRIVATE quillabee_core quillabee_host_frames)
set_target_properties(quillabee_web PROPERTIES OUTPUT_NAME quillabee SUFFIX .js
                                               RUNTIME_OUTPUT_DIRECTORY ${QUILLABEE_SITE})
# The services' waits sleep in the browser's event loop: ASYNCIFY lets them return to it.
target_link_options(quillabee_web PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=web -sEXIT_RUNTIME=0)

add_custom_command(
    OUTPUT ${QUILLABEE_SITE}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/host/web/index.html ${QUILLABEE_SITE}/index.html
    DEPENDS ${CMAKE_SOURCE_DIR}/src/host/web/index.html
    COMMENT "Copying the page")
add_custom_target(quillabee_page ALL DEPENDS ${QUILLABEE_SITE}/index.html)
