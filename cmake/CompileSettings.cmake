# Shared compile settings, carried by one interface target that every project target links.
add_library(vantrel_compile_settings INTERFACE)
target_compile_features(vantrel_compile_settings INTERFACE cxx_std_20)
target_compile_options(vantrel_compile_settings INTERFACE -Wall -Wextra)
target_compile_definitions(vantrel_compile_settings INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)

if(VANTREL_SANITIZE)
    target_compile_options(vantrel_compile_settings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(vantrel_compile_settings INTERFACE -fsanitize=address,undefined)
endif()
