# Sets a target's optimisation and its precompiled header. FAST code is optimised in the dev preset too; the rest is
# optimised lightly there, as the sanitizers are meant to run, which halves the time of the sims under them. A test
# program's own sources stay unoptimised: they run little, and at -O1 they took twice as long to build.
function(casino_compile target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "FAST;TESTS" "" "")
    set(level -O2)
    if(CASINO_DEV AND arg_TESTS)
        set(level -O0)
    elseif(CASINO_DEV AND NOT arg_FAST)
        set(level -O1)
    endif()
    set(header Precompiled.h)
    if(arg_TESTS)
        set(header PrecompiledTests.h)
    endif()

    get_property(pch GLOBAL PROPERTY pch${level}${header})
    if(NOT pch)
        casino_precompile(${header} ${level} pch)
        set_property(GLOBAL PROPERTY pch${level}${header} ${pch})
    endif()
    target_compile_options(${target} PRIVATE ${level} "SHELL:-Xclang -include-pch -Xclang ${pch}")
endfunction()

# A room is every source under a folder but its main.cpp. It can include the rooms that it USES and no others: each
# room shows only its own folder, through a link named as in "engine/Node.h" (or, with ROOT, the folder's contents).
# Whoever links a room gets all of its objects, since machines, handlers and gallery entries register themselves: as a
# list of objects, or with CASINO_SHARED as a shared library that every program loads. An OBJECTS room is always a list
# of objects, as one that brings a static library each program links too: a second copy would be a second registry.
function(casino_room name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "FAST;ROOT;OBJECTS" "" "USES;LIBRARIES")
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    cmake_path(NORMAL_PATH path)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${path}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        set(sources ${CMAKE_BINARY_DIR}/empty.cpp)
        file(CONFIGURE OUTPUT ${sources} CONTENT "")
    endif()

    set(includes ${path})
    if(NOT arg_ROOT)
        set(includes ${CMAKE_BINARY_DIR}/include/${name})
        file(MAKE_DIRECTORY ${includes})
        file(CREATE_LINK ${path} ${includes}/${folder} SYMBOLIC)
    endif()

    if(CASINO_SHARED AND NOT arg_OBJECTS)
        add_library(${name} SHARED ${sources})
        # Keeps the command lines, and so the compiler cache, the same as for a list of objects.
        set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    else()
        add_library(${name} OBJECT ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})
    set(rooms ${name})
    foreach(used IN LISTS arg_USES)
        get_target_property(more ${used} CASINO_ROOMS)
        if(more)
            list(APPEND rooms ${more})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES rooms)
    set_target_properties(${name} PROPERTIES CASINO_ROOMS "${rooms}")

    if(arg_FAST)
        casino_compile(${name} FAST)
    else()
        casino_compile(${name})
    endif()
endfunction()

# Links rooms and all that they use. CMake itself passes on the objects of direct dependencies only.
function(casino_link target)
    foreach(room IN LISTS ARGN)
        get_target_property(more ${room} CASINO_ROOMS)
        list(APPEND rooms ${more})
    endforeach()
    list(REMOVE_DUPLICATES rooms)
    target_link_libraries(${target} PRIVATE ${rooms})
    if(client IN_LIST rooms)
        add_dependencies(${target} art)
    endif()
endfunction()

# A program is a folder's main.cpp on top of a room.
function(casino_program name folder room)
    file(GLOB main CONFIGURE_DEPENDS ${folder}/main.cpp)
    if(NOT main)
        return()
    endif()
    add_executable(${name} ${main})
    casino_compile(${name})
    casino_link(${name} ${room})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# Keeps one way down inside a room: the build of `target` fails while a file under `folder` (of the source tree)
# includes a header whose path matches FORBID and not ALLOW. SKIP leaves out the files whose path matches it.
function(casino_include_rule target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "FORBID;ALLOW;SKIP;WHY" "")
    set(path ${CMAKE_SOURCE_DIR}/${folder})
    file(GLOB_RECURSE watched CONFIGURE_DEPENDS ${path}/*.h ${path}/*.cpp)
    string(MAKE_C_IDENTIFIER ${folder} name)
    set(stamp ${CMAKE_BINARY_DIR}/include-rules/${name}.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${path} -DFORBID=${arg_FORBID} -DALLOW=${arg_ALLOW} -DSKIP=${arg_SKIP}
                "-DMESSAGE=${folder} ${arg_WHY}" -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
        DEPENDS ${watched} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMENT "Checking the includes of ${folder}"
        VERBATIM)
    add_custom_target(include-rule-${name} DEPENDS ${stamp})
    add_dependencies(${target} include-rule-${name})
endfunction()
