# vexorin_publish_headers(TARGET FOLDER [PRIVATE])
# Makes FOLDER (a folder of the source tree such as catalog or tests) reachable
# as #include "FOLDER/..." by TARGET, and PUBLIC also by whatever links TARGET,
# through an include root of TARGET's own that holds only that folder. A target
# thus reaches the headers of what it links and no others: including a header
# of a library it does not link fails to build.
function(vexorin_publish_headers target folder)
    cmake_parse_arguments(ARG "PRIVATE" "" "" ${ARGN})
    set(root "${CMAKE_BINARY_DIR}/include/${target}")
    file(MAKE_DIRECTORY "${root}")
    if(NOT EXISTS "${root}/${folder}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    if(ARG_PRIVATE)
        target_include_directories(${target} PRIVATE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
