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

# What a sanitizer report does in a test run: stop at the first one with a stack trace, so CTest
# sees the failure. Leaks are checked; leak reports from system libraries we cannot fix
# (fontconfig's and Qt's caches kept until process exit) are suppressed by name in the file below.
if(VANTREL_SANITIZE)
    set(VANTREL_SANITIZER_TEST_ENVIRONMENT
        "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/lsan.supp:print_suppressions=0")
else()
    set(VANTREL_SANITIZER_TEST_ENVIRONMENT "")
endif()

# Gives tests the sanitizer settings above; vantrel_add_gtest calls it, and so must any test that
# is added with a bare add_test and runs one of our binaries.
function(vantrel_sanitizer_environment)
    if(VANTREL_SANITIZER_TEST_ENVIRONMENT)
        set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT ${VANTREL_SANITIZER_TEST_ENVIRONMENT})
    endif()
endfunction()

# Fuzz builds instrument every target for coverage and check it with ASan and UBSan; only the
# fuzz targets themselves link libFuzzer's main (fuzz/CMakeLists.txt).
if(VANTREL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VANTREL_FUZZ needs clang's libFuzzer: configure with CC=clang CXX=clang++")
    endif()
    target_compile_options(vantrel_compile_settings INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(vantrel_compile_settings INTERFACE -fsanitize=address,undefined)
endif()

# A folder the configure needs; stops with the reason when it (or its CMakeLists.txt) is missing.
function(vantrel_require_folder folder)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
        message(FATAL_ERROR "The folder '${folder}' (or its CMakeLists.txt) is missing from "
                            "${PROJECT_SOURCE_DIR}; the build needs it. Restore it, or turn off "
                            "the option that asks for it (VANTREL_BUILD_GUI, _TESTS, _BENCH, VANTREL_FUZZ).")
    endif()
endfunction()

# moc, rcc and uic for a target whose sources use Qt; the other targets are never scanned.
function(vantrel_use_qt)
    set_target_properties(${ARGN} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON)
endfunction()

# Every folder added to the build so far, below `dir`.
function(vantrel_collect_folders dir result)
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    set(all ${children})
    foreach(child IN LISTS children)
        vantrel_collect_folders(${child} below)
        list(APPEND all ${below})
    endforeach()
    set(${result} ${all} PARENT_SCOPE)
endfunction()

# With VANTREL_STRICT_WARNINGS, the targets of the folders in VANTREL_STRICT_FOLDERS build with
# shadowing and implicit-conversion warnings as errors. Only our own sources see the flags: the
# headers of Qt, GoogleTest, Google Benchmark and utf8proc come through imported targets, whose
# include folders the compiler treats as system headers.
function(vantrel_apply_strict_warnings)
    if(NOT VANTREL_STRICT_WARNINGS)
        return()
    endif()
    vantrel_collect_folders(${PROJECT_SOURCE_DIR} folders)
    foreach(folder IN LISTS folders)
        file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${folder})
        if(NOT name IN_LIST VANTREL_STRICT_FOLDERS)
            continue()
        endif()
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
                # GCC's maybe-uninitialized depends on the optimizer and the sanitizers (it
                # fires inside libstdc++'s std::regex under ASan at -O1): shown, never fatal.
                target_compile_options(${target} PRIVATE
                    -Wshadow -Wconversion -Wsign-conversion -Werror
                    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=maybe-uninitialized>)
            endif()
        endforeach()
    endforeach()
endfunction()

# A program the build or its checks run; stops the configure, naming the Debian package, when it
# is missing (tools/install-deps.sh installs everything in tools/deps.txt).
function(vantrel_require_program variable program package)
    find_program(${variable} ${program})
    if(NOT ${variable})
        message(FATAL_ERROR "'${program}' is not installed; it comes with the Debian package "
                            "'${package}' (tools/install-deps.sh installs it).")
    endif()
endfunction()
