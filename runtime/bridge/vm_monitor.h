#pragma once

#include <jni.h>

/// Makes this library's changes of context take turns with those of every library in the process that does the same:
/// they all enter the monitor of one object of the Java VM. Nothing changes when that object cannot be had.
void ShareContextLockThroughTheVm(JavaVM* vm, JNIEnv* env);
