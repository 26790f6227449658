#pragma once

#include <atomic>

struct AAssetManager;

/// The asset manager that the host gave to the whole process; null until it has.
extern std::atomic<AAssetManager*> g_AssetMng;

/// What an environment needs from the operating system: the size of its surface, assets and the clock.
/// The operations that return an int without saying what it means return 0.
class COSBase {
public:
    COSBase() = default;
    COSBase(const COSBase&) = delete;
    COSBase& operator=(const COSBase&) = delete;
    virtual ~COSBase() = default;

    /// Width over height.
    virtual float GetAspect() const = 0;
    virtual int GetResolution(int& width, int& height) const = 0;
    virtual int SetResolution(int width, int height) = 0;
    void SetLandscape(bool landscape) { m_landscape = landscape; }
    bool IsLandscape() const { return m_landscape; }

    /// Borrows the platform's asset manager.
    virtual void SetFileMng(void* manager) = 0;
    virtual void* GetFileMng() const { return nullptr; }
    /// Reads a whole asset into a buffer that the caller frees with `ka_free`.
    /// Returns 0, or -1 with null data and size 0 when the asset is missing, empty or unreadable.
    virtual int GetFile(void** data, unsigned* size, const char* name) = 0;

    /// Sleeps for `ticks` times 1024 microseconds. Returns 0, or -1 when a signal cut that short.
    virtual int Sleep(unsigned ticks) = 0;
    /// Does nothing: writes no text and returns 2.
    virtual int GetTimeStr(char* text, int length, int kind) const = 0;
    /// The local time of day. Any output may be null.
    virtual int GetTime(int* hour, int* minute, int* second) const = 0;
    /// The local date: years since 1900, month from 0, day from 1. Any output may be null.
    virtual int GetDate(int* year, int* month, int* day) const = 0;
    /// The ticks of 1024 microseconds since the current second began: 0 to 976.
    virtual int GetMTime() const { return 0; }

protected:
    int m_width = 0;
    int m_height = 0;

private:
    bool m_landscape = false;
};

class COSAndroid final : public COSBase {
public:
    float GetAspect() const override;
    int GetResolution(int& width, int& height) const override;
    int SetResolution(int width, int height) override;

    void SetFileMng(void* manager) override;
    /// Differs between the libraries: libtarn_hdr prefers `g_AssetMng`, libtarn_sea knows only what `SetFileMng`
    /// stored.
    void* GetFileMng() const override;
    /// Reads through the stored manager, or through `g_AssetMng` when none is stored.
    int GetFile(void** data, unsigned* size, const char* name) override;

    int Sleep(unsigned ticks) override;
    int GetTimeStr(char* text, int length, int kind) const override;
    int GetTime(int* hour, int* minute, int* second) const override;
    int GetDate(int* year, int* month, int* day) const override;
    int GetMTime() const override;

private:
    AAssetManager* m_assetManager = nullptr;  // borrowed
};
