# One interface target carries the warnings, Qt defines and sanitizer flags for every target.
add_library(kalvenor_options INTERFACE)

target_compile_definitions(kalvenor_options INTERFACE QT_DISABLE_DEPRECATED_UP_TO=0x050F00)

if(MSVC)
    target_compile_options(kalvenor_options INTERFACE /W4)
    if(KALVENOR_WERROR)
        target_compile_options(kalvenor_options INTERFACE /WX)
    endif()
else()
    target_compile_options(kalvenor_options INTERFACE -Wall -Wextra -Wpedantic)
    if(KALVENOR_WERROR)
        target_compile_options(kalvenor_options INTERFACE -Werror)
    endif()
endif()

if(KALVENOR_SANITIZE)
    list(JOIN KALVENOR_SANITIZE "," _kalvenor_sanitizers)
    target_compile_options(kalvenor_options INTERFACE
        -fsanitize=${_kalvenor_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(kalvenor_options INTERFACE -fsanitize=${_kalvenor_sanitizers})
endif()
