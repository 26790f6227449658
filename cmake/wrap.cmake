# tarn_wrap_functions(target PRIVATE|INTERFACE source MACRO): has the linker send each function that `source` names, in
# a line that starts with MACRO, to its __wrap_ twin.
function(tarn_wrap_functions target scope source macro)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REGEX MATCHALL "\n${macro}[A-Z_]*\\([A-Za-z0-9]+" options "${text}")
    list(TRANSFORM options REPLACE ".*\\(" "LINKER:--wrap=")
    target_link_options(${target} ${scope} ${options})
endfunction()
