# torvaline_knowledge_base(<source folder> <output folder> <target>)
# Copies the source tree to the output folder and builds each data-file source folder
# (a folder whose name ends "DATA.<xx>B") into the data file of that name with kbc, and the
# readable charity and address sources into their files.
function(torvaline_knowledge_base src out target)
  set(root ${CMAKE_SOURCE_DIR}/${src})
  file(GLOB_RECURSE all_files CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*)
  set(outputs)
  set(data_dirs)
  foreach(rel IN LISTS all_files)
    string(REGEX MATCH "^(.*/)?[^/]*DATA\\.[^/]*B/" data_prefix "${rel}")
    if(data_prefix)
      list(APPEND data_dirs ${data_prefix})
      continue()
    endif()
    # A charity list source "<name>.charity.txt" becomes the charity file "<name>.dat"; an
    # address source "<name>.db.csv" becomes the address file "<name>.db".
    if(rel MATCHES "\\.charity\\.txt$" OR rel MATCHES "\\.db\\.csv$")
      if(rel MATCHES "\\.charity\\.txt$")
        string(REGEX REPLACE "\\.charity\\.txt$" ".dat" built "${rel}")
        set(mode --charity)
      else()
        string(REGEX REPLACE "\\.csv$" "" built "${rel}")
        set(mode --addresses)
      endif()
      get_filename_component(built_dir ${out}/${built} DIRECTORY)
      add_custom_command(OUTPUT ${out}/${built}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${built_dir}
        COMMAND kbc ${mode} ${root}/${rel} ${out}/${built}
        DEPENDS kbc ${root}/${rel} VERBATIM)
      list(APPEND outputs ${out}/${built})
      continue()
    endif()
    add_custom_command(OUTPUT ${out}/${rel}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${root}/${rel} ${out}/${rel}
      DEPENDS ${root}/${rel} VERBATIM)
    list(APPEND outputs ${out}/${rel})
  endforeach()
  list(REMOVE_DUPLICATES data_dirs)
  foreach(dir IN LISTS data_dirs)
    string(REGEX REPLACE "/$" "" dir "${dir}")
    file(GLOB_RECURSE members CONFIGURE_DEPENDS ${root}/${dir}/*)
    add_custom_command(OUTPUT ${out}/${dir}
      COMMAND kbc ${root}/${dir} ${out}/${dir}
      DEPENDS kbc ${members} VERBATIM)
    list(APPEND outputs ${out}/${dir})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
