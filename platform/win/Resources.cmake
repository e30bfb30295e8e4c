# kinemora_resources(<target> <accessor> <resource files...>)
# Compiles resource text files into <accessor>.cpp, added to <target>; the accessor function
# returns the table, which the owner registers with kinemora::win::registerResources.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KINEMORA_RESCOMP ${CMAKE_CURRENT_LIST_DIR}/rescomp.py CACHE INTERNAL "")
set(KINEMORA_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "")

function(kinemora_resources target accessor)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${accessor}.cpp)
  set(sources ${ARGN})
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  # Pictures and data files named inside the resource files are dependencies too.
  set(depends ${sources})
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(GLOB_RECURSE pictures CONFIGURE_DEPENDS ${folder}/*.pic ${folder}/*.dat ${folder}/*.txt)
    list(APPEND depends ${pictures})
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND ${KINEMORA_PYTHON} ${KINEMORA_RESCOMP} ${accessor} ${output} ${sources}
    DEPENDS ${depends} ${KINEMORA_RESCOMP}
    COMMENT "Compiling resources ${accessor}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
