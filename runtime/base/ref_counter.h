#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

/// Process-wide counts of objects constructed, destroyed, and destroyed by `Release`.
extern std::atomic<unsigned> uiRefInitCnt, uiRefExitCnt, uiRefReleaseCnt;

/// Base of every shared engine object. It is born with one reference, which belongs to its creator.
/// An object stays with one scene, so its own count needs no synchronisation.
class CRefCounter {
public:
    CRefCounter(const CRefCounter&) = delete;
    CRefCounter& operator=(const CRefCounter&) = delete;

    void AddRef() { ++m_refCount; }
    /// Gives one reference back. Returns 1 when that deleted the object, else 0.
    int Release();
    int GetRefCount() const { return m_refCount; }

protected:
    CRefCounter();
    virtual ~CRefCounter();

private:
    int m_refCount = 1;
};

/// Holds one reference to a `CRefCounter`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const Ref& other) : Ref(Share(other.m_object)) {}
    template <class U>
    Ref(Ref<U>&& other) noexcept : m_object(other.Detach()) {}
    Ref(Ref&& other) noexcept : m_object(other.Detach()) {}
    ~Ref() {
        if (m_object) m_object->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller owns.
    static Ref Adopt(T* object) {
        Ref ref;
        ref.m_object = object;
        return ref;
    }

    /// Takes a reference of its own.
    static Ref Share(T* object) {
        if (object) object->AddRef();
        return Adopt(object);
    }

    /// Hands the reference to the caller.
    T* Detach() { return std::exchange(m_object, nullptr); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

/// Creates an object; null when memory runs out.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>::Adopt(new (std::nothrow) T(std::forward<Args>(args)...));
}
