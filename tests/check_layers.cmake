# Checks the layers of the source folders: a folder includes only headers of
# the folders below it (engine < controls < site, thinning, files, graphs < ui;
# the tools use the engine and the files, and zelvo-export the window), and
# the engine includes no Qt
# header. Run as: cmake -DSOURCE_DIR=<repo> -P check_layers.cmake
set(allowed_engine engine)
set(allowed_controls engine controls)
set(allowed_site engine controls site)
set(allowed_thinning engine controls thinning)
set(allowed_files engine controls files)
set(allowed_graphs engine controls graphs)
set(allowed_ui engine controls site thinning files graphs ui)
set(allowed_tools engine controls files ui tools)

set(faults "")
foreach(folder engine controls site thinning files graphs ui tools)
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^#include")
        foreach(line ${includes})
            if(line MATCHES "^#include \"([a-z_]+)/")
                list(FIND allowed_${folder} ${CMAKE_MATCH_1} found)
                if(found EQUAL -1)
                    string(APPEND faults "${source}: ${line}\n")
                endif()
            elseif(folder STREQUAL "engine" AND line MATCHES "^#include <[Qq]")
                string(APPEND faults "${source}: ${line} (the engine knows no Qt)\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
message(STATUS "Every folder includes only the folders below it.")
