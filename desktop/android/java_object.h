/*
 * Gives C++ code short access to a Java object's fields, looked up by name and type signature on
 * each call. The constructor opens a frame of local references and the destructor closes it, so a
 * reference that `Object` returns must not be used after the wrapper is gone.
 */
#pragma once

#include <jni.h>

#include <string>

/// Reads the fields of a Java object that is not null. Leaves no local reference behind once it goes out of scope.
class JavaObject {
public:
    JavaObject(JNIEnv* env, jobject object) : m_env(env), m_object(object) {
        // Comes before `GetObjectClass` so that the class reference falls inside the frame too.
        env->PushLocalFrame(kLocalReferences);
        m_class = env->GetObjectClass(object);
    }
    ~JavaObject() { m_env->PopLocalFrame(nullptr); }
    // A copy would pop the frame a second time.
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    // The signature must match the declared type of the field, or the lookup returns null and
    // leaves a Java exception pending. A long is "J", since "L" starts a class name.
    bool Boolean(const char* name) const { return m_env->GetBooleanField(m_object, Field(name, "Z")); }
    jint Int(const char* name) const { return m_env->GetIntField(m_object, Field(name, "I")); }
    jlong Long(const char* name) const { return m_env->GetLongField(m_object, Field(name, "J")); }
    jobject Object(const char* name, const char* signature) const {
        return m_env->GetObjectField(m_object, Field(name, signature));
    }

    /// A byte[] field that is not null.
    std::string Bytes(const char* name) const {
        const auto array = static_cast<jbyteArray>(Object(name, "[B"));
        std::string bytes(m_env->GetArrayLength(array), '\0');
        m_env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
        return bytes;
    }

    void AddToInt(const char* name, jint amount) const {
        // Holding the object's monitor across the read and the write keeps two threads that add at
        // once from losing one of the amounts.
        m_env->MonitorEnter(m_object);
        m_env->SetIntField(m_object, Field(name, "I"), Int(name) + amount);
        m_env->MonitorExit(m_object);
    }

private:
    static constexpr jint kLocalReferences = 4;

    jfieldID Field(const char* name, const char* signature) const {
        return m_env->GetFieldID(m_class, name, signature);
    }

    JNIEnv* m_env;
    jobject m_object;
    jclass m_class;
};
