# vexorin_publish_headers(TARGET FOLDER [PRIVATE] [TREE])
# Makes the headers of FOLDER (a folder of the source tree such as catalog or
# catalog/sqlite) reachable as #include "FOLDER/..." by TARGET, and unless
# PRIVATE also by whatever links TARGET, through an include root of TARGET's
# own. Only FOLDER's own headers are linked into that root, not those of its
# sub-folders, which are rooms with boundaries of their own; TREE publishes the
# whole folder instead (test and benchmark support). A target thus reaches the
# headers of what it links and no others: including a header of a library it
# does not link fails to build.
function(vexorin_publish_headers target folder)
    cmake_parse_arguments(ARG "PRIVATE;TREE" "" "" ${ARGN})
    # A private folder gets a root of its own, so that it never rides along with a public one.
    if(ARG_PRIVATE)
        set(root "${CMAKE_BINARY_DIR}/include/${target}.private")
    else()
        set(root "${CMAKE_BINARY_DIR}/include/${target}")
    endif()
    set(published "${root}/${folder}")
    # A build folder configured before the rooms had links to whole folders on
    # the way: each would publish everything below it.
    string(REPLACE "/" ";" components "${folder}")
    set(step "${root}")
    foreach(component IN LISTS components)
        set(step "${step}/${component}")
        if(IS_SYMLINK "${step}" AND NOT (ARG_TREE AND step STREQUAL published))
            file(REMOVE "${step}")
        endif()
    endforeach()
    get_filename_component(parent "${published}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(ARG_TREE)
        if(NOT EXISTS "${published}")
            file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${published}" SYMBOLIC)
        endif()
    else()
        file(MAKE_DIRECTORY "${published}")
        file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h")
        foreach(header IN LISTS headers)
            get_filename_component(name "${header}" NAME)
            if(NOT EXISTS "${published}/${name}")
                file(CREATE_LINK "${header}" "${published}/${name}" SYMBOLIC)
            endif()
        endforeach()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    elseif(ARG_PRIVATE)
        target_include_directories(${target} PRIVATE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
