# `cmake --build build --target translations` extracts every user-visible text of a
# program (its own sources, common/ and presets/) into <program>/translations/<program>.ts.
# A <program>_<language>.ts beside it is compiled into the program's runtime
# translations folder, where the program looks for the system language at start.
find_program(VEK_LUPDATE lupdate HINTS /usr/lib/qt6/bin)
find_program(VEK_LRELEASE lrelease HINTS /usr/lib/qt6/bin)

if(NOT TARGET translations)
    add_custom_target(translations)
endif()

function(vek_add_translations program runtime_dir install_dir)
    set(ts_dir ${CMAKE_CURRENT_SOURCE_DIR}/translations)
    if(VEK_LUPDATE)
        add_custom_target(${program}_translations
            COMMAND ${CMAKE_COMMAND} -E make_directory ${ts_dir}
            COMMAND ${VEK_LUPDATE} -silent -no-obsolete -locations none
                ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/common ${PROJECT_SOURCE_DIR}/presets
                -ts ${ts_dir}/${program}.ts
            COMMENT "Extracting the texts of ${program}"
            VERBATIM)
        add_dependencies(translations ${program}_translations)
    endif()

    file(GLOB languages CONFIGURE_DEPENDS ${ts_dir}/${program}_*.ts)
    set(qm_files)
    foreach(ts IN LISTS languages)
        get_filename_component(name ${ts} NAME_WE)
        vek_compile_translation(${ts} ${runtime_dir}/${name}.qm)
        list(APPEND qm_files ${runtime_dir}/${name}.qm)
    endforeach()
    if(qm_files)
        add_custom_target(${program}_qm ALL DEPENDS ${qm_files})
        install(FILES ${qm_files} DESTINATION ${install_dir})
    endif()
endfunction()

function(vek_compile_translation ts qm)
    if(NOT VEK_LRELEASE)
        message(FATAL_ERROR "lrelease is needed for ${ts} (scripts/install-deps installs it)")
    endif()
    get_filename_component(dir ${qm} DIRECTORY)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${VEK_LRELEASE} -silent ${ts} -qm ${qm}
        DEPENDS ${ts}
        VERBATIM)
endfunction()
