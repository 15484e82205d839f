# One place for the compile settings every target shares.
add_library(duzuvad_build_settings INTERFACE)
target_compile_features(duzuvad_build_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(duzuvad_build_settings INTERFACE -Wall -Wextra -Werror -Winvalid-pch)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's optimiser reports a false overlap in std::string's operator+ (GCC bug 105651).
    target_compile_options(duzuvad_build_settings INTERFACE -Wno-restrict)
endif()
target_compile_definitions(duzuvad_build_settings INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_URL_CAST_FROM_STRING
    # The engine names a member "slots"; Qt code spells Q_SLOTS, Q_SIGNALS and Q_EMIT.
    QT_NO_KEYWORDS)

option(DUZUVAD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(DUZUVAD_SANITIZE)
    target_compile_options(duzuvad_build_settings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(duzuvad_build_settings INTERFACE -fsanitize=address,undefined)
endif()
