# The translations: resources/translations/kalvenor.ts is the template, kalvenor_<language>.ts a
# translation. `cmake --build <build> --target update_translations` brings them up to date with
# the sources (lupdate); every build compiles the translations into the resources (lrelease, in
# resources/CMakeLists.txt).

# An XML element's text as the inside of a C++ string literal.
function(kalvenor_xml_text_as_cpp variable)
    set(text "${${variable}}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&apos;" "'" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# lupdate reads C++ and forms but not the catalogue files: the texts of those that the user reads
# are listed for it in a source that is never compiled.
function(kalvenor_catalogue_texts output)
    set(lines "// Generated from the catalogue files for lupdate; never compiled.\n")
    foreach(file formats.xml video.xml audio.xml)
        file(READ ${PROJECT_SOURCE_DIR}/resources/configs/${file} xml)
        # Of the values, only words are read: numbers and sizes are the same in every language.
        string(REGEX MATCHALL "<((Details|Name|Default)>|Value>[A-Za-z])[^<]*</" entries
            "${xml}")
        foreach(entry ${entries})
            string(REGEX REPLACE "^<(Details|Name|Default|Value)>(.*)</$" "\\2" text
                "${entry}")
            if(file STREQUAL "formats.xml" AND entry MATCHES "^<Name>")
                continue() # a format's name is a name, the same in every language
            endif()
            kalvenor_xml_text_as_cpp(text)
            string(APPEND lines "QT_TRANSLATE_NOOP(\"CCatalogue\", \"${text}\");\n")
        endforeach()
    endforeach()
    # The names of the presets the program comes with.
    file(READ ${PROJECT_SOURCE_DIR}/resources/configs/presets.xml xml)
    string(REGEX MATCHALL "<Preset name=\"[^\"]*\"" entries "${xml}")
    foreach(entry ${entries})
        string(REGEX REPLACE "^<Preset name=\"(.*)\"$" "\\1" text "${entry}")
        kalvenor_xml_text_as_cpp(text)
        string(APPEND lines "QT_TRANSLATE_NOOP(\"CCatalogue\", \"${text}\");\n")
    endforeach()
    # The sentences that explain a failed conversion.
    file(READ ${PROJECT_SOURCE_DIR}/resources/configs/reasons.xml xml)
    # A semicolon would split the list of matches.
    string(REPLACE ";" "@semicolon@" xml "${xml}")
    string(REGEX MATCHALL "<Text>[^<]*</" entries "${xml}")
    foreach(entry ${entries})
        string(REGEX REPLACE "^<Text>(.*)</$" "\\1" text "${entry}")
        string(REPLACE "@semicolon@" ";" text "${text}")
        kalvenor_xml_text_as_cpp(text)
        string(APPEND lines "QT_TRANSLATE_NOOP(\"CFailureCauses\", \"${text}\");\n")
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${lines}" @ONLY)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/resources/configs/reasons.xml
        ${PROJECT_SOURCE_DIR}/resources/configs/formats.xml
        ${PROJECT_SOURCE_DIR}/resources/configs/video.xml
        ${PROJECT_SOURCE_DIR}/resources/configs/audio.xml
        ${PROJECT_SOURCE_DIR}/resources/configs/presets.xml)
endfunction()

set(KALVENOR_TRANSLATED_SOURCES ${PROJECT_SOURCE_DIR}/app/main.cpp)
foreach(target kalvenor_core kalvenor_app kalvenor_engine kalvenor_cli kalvenor_jobs kalvenor_ui)
    get_target_property(directory ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${directory})
        list(APPEND KALVENOR_TRANSLATED_SOURCES ${source})
    endforeach()
endforeach()
set(catalogue_texts ${PROJECT_BINARY_DIR}/translations/catalogueTexts.cpp)
kalvenor_catalogue_texts(${catalogue_texts})
list(APPEND KALVENOR_TRANSLATED_SOURCES ${catalogue_texts})

set(KALVENOR_TRANSLATION_DIR ${PROJECT_SOURCE_DIR}/resources/translations)
set(KALVENOR_LUPDATE_OPTIONS -no-obsolete -locations none)
qt_add_lupdate(kalvenor
    TS_FILES ${KALVENOR_TRANSLATION_DIR}/kalvenor.ts ${KALVENOR_TS_FILES}
    SOURCES ${KALVENOR_TRANSLATED_SOURCES}
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
    OPTIONS ${KALVENOR_LUPDATE_OPTIONS})
# The same inputs, one a line, for the test that checks the translations against the sources.
list(JOIN KALVENOR_TRANSLATED_SOURCES "\n" source_lines)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/translations/lupdate-sources.txt
    CONTENT "-I${PROJECT_SOURCE_DIR}\n${source_lines}\n" @ONLY)
