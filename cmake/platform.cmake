# What the libraries stand on: tarn_android (log, assets, window, bitmap and JNI), tarn_gles, libjpeg and liblzma.

find_package(JPEG REQUIRED)
find_package(LibLZMA 5.4 REQUIRED)

add_library(tarn_gles INTERFACE)
target_link_libraries(tarn_gles INTERFACE EGL GLESv2)

# On a desktop, desktop/android builds a tarn_android of its own.
if(ANDROID)
    add_library(tarn_android INTERFACE)
    target_link_libraries(tarn_android INTERFACE log android jnigraphics)
endif()
