# How the two libraries are put together.
#
# Everything they share is compiled once. An operation that differs between them is declared in a shared header and
# defined twice, and each library links one definition of the pair: that is the only seam.

add_library(tarn_engine OBJECT)       # runtime/env and engine/
add_library(tarn_hdr_variants OBJECT) # the engine's side of the seam
add_library(tarn_sea_variants OBJECT)

add_library(tarn_foundation INTERFACE)
target_link_libraries(tarn_foundation INTERFACE tarn_math tarn_config tarn_files tarn_gles JPEG::JPEG)
target_link_libraries(tarn_engine PRIVATE tarn_foundation)

# tarn_hdr_engine and tarn_sea_engine: the whole engine as that library has it.
foreach(variant hdr sea)
    target_link_libraries(tarn_${variant}_variants PRIVATE tarn_foundation)
    add_library(tarn_${variant}_engine INTERFACE)
    target_link_libraries(tarn_${variant}_engine INTERFACE tarn_foundation)
    target_sources(tarn_${variant}_engine INTERFACE
        $<TARGET_OBJECTS:tarn_engine> $<TARGET_OBJECTS:tarn_${variant}_variants>)
endforeach()
