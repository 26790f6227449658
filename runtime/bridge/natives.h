#pragma once

#include <jni.h>

/// The Java class that receives this library's natives, as `FindClass` names it.
const char* BridgeClassName();

/// "Swap", the one native whose signature differs between the libraries.
JNINativeMethod SwapNative();

/// One row of the native table.
template <class Function>
JNINativeMethod Native(const char* name, const char* signature, Function* function) {
    // The JDK declares these texts without const.
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}
