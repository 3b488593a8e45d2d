# Hardening of every target, as Debian builds its own packages: the flags that
# `dpkg-buildflags` gives with hardening on (-D_FORTIFY_SOURCE=2,
# -fstack-protector-strong, -Wformat -Werror=format-security, -Wl,-z,relro,
# -Wl,-z,now, PIE), and the stack clash and control flow protection that
# Debian adds from 13 on. A program linked on Debian 12 still carries no
# control flow marking, since the C library's start files there have none:
# hardening-check's "Control flow integrity" passes only on a system whose
# start files are marked (it fails for Debian 12's own programs too).
option(VEXORIN_HARDENING "Build with the hardening flags of Debian packages" ON)
if(NOT VEXORIN_HARDENING OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "VEXORIN_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        add_compile_options(${flag})
    endif()
endforeach()
# Fortification needs optimisation, and the sanitizers check the same calls their own way.
if(NOT VEXORIN_SANITIZERS)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>" "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()
add_link_options("LINKER:-z,relro" "LINKER:-z,now")
