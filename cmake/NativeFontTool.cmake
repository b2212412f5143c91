# Builds font_table_tool with the build machine's own C++ compiler, for builds whose
# compiler makes programs for another machine (the browser build).
find_program(QUILLABEE_NATIVE_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(QUILLABEE_FONT_TOOL ${CMAKE_BINARY_DIR}/native/font_table_tool)
add_custom_command(
    OUTPUT ${QUILLABEE_FONT_TOOL}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/native
    COMMAND ${QUILLABEE_NATIVE_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}/src
            ${CMAKE_SOURCE_DIR}/tools/font_table_tool.cpp ${CMAKE_SOURCE_DIR}/src/text/cp437.cpp
            ${CMAKE_SOURCE_DIR}/src/text/utf8.cpp -lz -o ${QUILLABEE_FONT_TOOL}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/font_table_tool.cpp ${CMAKE_SOURCE_DIR}/src/text/cp437.cpp
            ${CMAKE_SOURCE_DIR}/src/text/utf8.cpp
    COMMENT "Building the font tool for this machine")
# A target of its own, so that the services' folder can wait for the tool.
add_custom_target(native_font_table_tool DEPENDS ${QUILLABEE_FONT_TOOL})
set(QUILLABEE_FONT_TOOL_TARGET native_font_table_tool)
