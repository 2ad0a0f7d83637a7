option(CASINO_DEV "Sanitizers, warnings as errors, lightly optimised client code" ON)
option(CASINO_FUZZ "Coverage for libFuzzer, and the fuzz target" OFF)
# Dozens of test programs each linking the whole client would fill the disk; shared rooms are linked once.
option(CASINO_SHARED "Rooms as shared libraries, not linked into every program" ${CASINO_DEV})

if(DEFINED ENV{XDG_CACHE_HOME})
    set(CASINO_CACHE "$ENV{XDG_CACHE_HOME}/casino")
else()
    set(CASINO_CACHE "$ENV{HOME}/.cache/casino")
endif()

# Flags that the precompiled headers must be built with too.
if(CASINO_SHARED)
    # DWARF 5 needs fewer relocations and compressed debug sections less room: the objects are a third smaller.
    set(CASINO_FLAGS -std=c++20 -pthread -fPIC -gline-tables-only -gdwarf-5 -gz=zlib -fno-omit-frame-pointer)
    # A program that calls nothing in a room must still load it, for what registers itself there.
    add_link_options(-gz=zlib -Wl,--no-as-needed)
    set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
    # A room's programs need no relinking when only its library changed.
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
    # Calls inside a room are bound as it is linked. Else a template or inline function that the lightly optimised
    # client or a test program also holds resolves to their copy, and the optimised rooms run it at -O1; and each test's
    # process leaves the loader a third more symbols to look up as it starts.
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
else()
    set(CASINO_FLAGS -std=c++20 -pthread -fPIE -gline-tables-only -gdwarf-4 -fno-omit-frame-pointer)
endif()
if(CASINO_DEV)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
    list(APPEND CASINO_FLAGS ${sanitizers} -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
    add_compile_options(-Werror)
endif()
if(CASINO_FUZZ)
    list(APPEND CASINO_FLAGS -fsanitize=fuzzer-no-link)
endif()

add_compile_options(${CASINO_FLAGS} -fdebug-compilation-dir=. -Wall -Wextra -Wno-unused-parameter
                    -Wno-missing-field-initializers)
add_link_options(-pthread -fuse-ld=mold)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# With paths made relative, a second work tree builds from the first one's results.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_MAXSIZE=20G
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles cmake/<header> and gives the result's path. It holds system headers only and lives in the user's
# cache: one built inside a work tree records that tree's path, and no other tree could share what was built with it.
function(casino_precompile header level result)
    set(source ${CMAKE_SOURCE_DIR}/cmake/${header})
    file(READ ${source} text)
    execute_process(COMMAND dpkg-query -W clang-16 libc6-dev linux-libc-dev libstdc++-*-dev libfmt-dev libgtest-dev
                    OUTPUT_VARIABLE versions ERROR_QUIET)
    string(SHA1 key "${text};${CASINO_FLAGS};${level};${versions}")
    set(folder ${CASINO_CACHE}/pch/${key})

    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${folder}/${header}.pch)
        file(COPY_FILE ${source} ${folder}/${header})
        execute_process(
            COMMAND ${CMAKE_CXX_COMPILER} ${CASINO_FLAGS} ${level} -fpch-instantiate-templates
                    -Xclang -fno-pch-timestamp -x c++-header ${folder}/${header} -o ${folder}/${header}.pch
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source} ${folder}/${header}.pch)
    set(${result} ${folder}/${header}.pch PARENT_SCOPE)
endfunction()
