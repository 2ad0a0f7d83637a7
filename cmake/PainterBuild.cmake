# Run as a script: writes OUTPUT with a hash of the painter's sources, which keys the cache of painted art, and the
# folder of the build's copy of the recipes and res/, which the programs read.
file(GLOB_RECURSE sources ${PROJECT}/standin/painter/*.cpp ${PROJECT}/standin/painter/*.h)
set(hashes "")
foreach(source IN LISTS sources)
    file(MD5 ${source} hash)
    string(APPEND hashes ${hash})
endforeach()
string(MD5 hash "${hashes}")

file(WRITE ${OUTPUT} "#include \"painter/Build.h\"

const char* const standin::paint::build::kPainterHash = \"${hash}\";
const char* const standin::paint::build::kProjectFolder = \"${COPY}\";
")
