# The web build (emscripten): the libraries come from the prefix scripts/build-web-deps.sh makes, linked by the full
# paths of their static archives (a -l flag for SDL2_mixer would turn on emscripten's downloading port), under the
# names the desktop build's packages give them.
#
#     emcmake cmake -S . -B build-web -DTUMBLO_WEB_PREFIX=PREFIX -DTUMBLO_TESTS=OFF -DTUMBLO_BENCH=OFF
set(TUMBLO_WEB_PREFIX "" CACHE PATH "The web libraries' prefix (scripts/build-web-deps.sh)")
if(NOT EXISTS "${TUMBLO_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "TUMBLO_WEB_PREFIX (${TUMBLO_WEB_PREFIX}) holds no web libraries: run scripts/build-web-deps.sh")
endif()
# A new prefix (other library versions or flags) is searched afresh: what was found in the last one is forgotten.
if(NOT TUMBLO_WEB_PREFIX STREQUAL TUMBLO_WEB_PREFIX_SEARCHED)
    unset(GTest_DIR CACHE)
    set(TUMBLO_WEB_PREFIX_SEARCHED "${TUMBLO_WEB_PREFIX}" CACHE INTERNAL "The prefix GTest_DIR was found in")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TUMBLO_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${TUMBLO_WEB_PREFIX}")

# -O2, chosen by the start benchmark (make web-bench, visits of the builds taken in turn): -O3 made 60 KB more code and
# no earlier first frame, -Os 360 KB less but a first frame about 30 ms later (slower code), -msimd128 no change.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The parts of C++20 and C++17 the toolchain's library lacks, in the desktop library's form.
add_compile_options("SHELL:$<$<COMPILE_LANGUAGE:CXX>:-include ${CMAKE_SOURCE_DIR}/cmake/web/std_compat.h>")

# tumblo_web_library(TARGET ARCHIVE... [INCLUDE DIR...]): an imported library of archives in the prefix.
function(tumblo_web_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE")
    add_library(${target} INTERFACE IMPORTED)
    set(archives "")
    foreach(archive ${arg_UNPARSED_ARGUMENTS})
        list(APPEND archives "${TUMBLO_WEB_PREFIX}/lib/${archive}")
    endforeach()
    set(includes "${TUMBLO_WEB_PREFIX}/include")
    foreach(dir ${arg_INCLUDE})
        list(APPEND includes "${TUMBLO_WEB_PREFIX}/include/${dir}")
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${archives}"
                                               INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

tumblo_web_library(SDL2::SDL2 libSDL2.a INCLUDE SDL2)
tumblo_web_library(SDL2_image::SDL2_image libSDL2_image.a)
tumblo_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a INCLUDE freetype2)
tumblo_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
tumblo_web_library(box2d::box2d libbox2d.a)
tumblo_web_library(nlohmann_json::nlohmann_json)
# The page has one thread: the analytics continuation runs on the frame.
add_library(Threads::Threads INTERFACE IMPORTED)

# Bad input is caught where it is read (a damaged file gives one line, never a crash): C++ exceptions are caught,
# which emscripten leaves off by default. WebAssembly's own exceptions, not emscripten's JavaScript ones: those send
# every call that may throw out through JavaScript and back, which made the program 320 KB larger and its first frame
# about 20 ms later.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The page's files: the content with its sounds as Ogg Vorbis in /content (web/page.js passes --content /content),
# and the fonts the text renderer reads.
set(TUMBLO_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                     /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# tumblo_web_app(TARGET): links the game as the page's tumblo.js and tumblo.wasm, its files in tumblo.data.
function(tumblo_web_app target)
    set(content "${CMAKE_CURRENT_BINARY_DIR}/web-content")
    file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
    add_custom_command(
        OUTPUT ${content}.stamp
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-content.sh ${CMAKE_SOURCE_DIR}/content ${content}
        COMMAND ${CMAKE_COMMAND} -E touch ${content}.stamp
        DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-content.sh ${content_files}
        COMMENT "The content with Ogg Vorbis sounds")
    add_custom_target(${target}-content DEPENDS ${content}.stamp)
    add_dependencies(${target} ${target}-content)
    # Linked again when the content changes: the files are packed at the link.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content}.stamp)
    set(files "--preload-file ${content}@/content")
    foreach(font ${TUMBLO_WEB_FONTS})
        string(APPEND files " --preload-file ${font}@${font}")
    endforeach()
    target_link_options(${target} PRIVATE
        "SHELL:${files}"
        "SHELL:-s ALLOW_MEMORY_GROWTH=1"
        "SHELL:-s INITIAL_MEMORY=67108864"
        "SHELL:-s ENVIRONMENT=web"
        "SHELL:-s FORCE_FILESYSTEM=1"
        "SHELL:-s EXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency"
        # Without these the audio device does not open, and nothing is drawn.
        "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library_funcs.txt"
        "SHELL:-lidbfs.js")
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()

# The test programs the web build runs under node (tests/CMakeLists.txt), by their folders in tests/.
set(TUMBLO_NODE_TEST_DIRS game/data game/text game/replay web)

# tumblo_node_tests(TARGET): a test program that runs under node on the machine's own files, as a test of ctest.
function(tumblo_node_tests target)
    target_link_options(${target} PRIVATE "SHELL:-s NODERAWFS=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
                                          "SHELL:-s ENVIRONMENT=node" "SHELL:-s EXIT_RUNTIME=1"
                                          # node has fetch, which cannot read a file: the wasm is read at once
                                          "SHELL:-s WASM_ASYNC_COMPILATION=0")
    add_test(NAME ${target} COMMAND node $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()

# The bare SDL2 page of the start benchmark (make web-bench).
add_subdirectory(${CMAKE_SOURCE_DIR}/web/bench ${CMAKE_BINARY_DIR}/web-bench)
