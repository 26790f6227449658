#pragma once

#include <string>
#include <vector>

/// Numbers, paths and text. Case means ASCII case, whatever the locale, and threads share nothing here.
///
/// A *fixed* path is lower case with backslashes for separators. A *normalized* folder is a fixed path that is empty
/// or ends in a backslash. The functions that return an int without saying what it means return 0.
class KaSF {
public:
    KaSF() = delete;

    /// The size of the buffer that a number is printed into when the caller passes none. Each function has its own on
    /// each thread, good until its next call there.
    static constexpr int kNumberTextSize = 32;
    enum eFtoaError { kFtoaTooLarge = -1, kFtoaTooSmall = -2 };

    /// Reads decimal, "0x" hexadecimal or "0b" binary digits after an optional '-', wrapping at 32 bits.
    /// Returns 0 unless the whole text is such a number.
    static int atoi(const char* text);
    /// Prints `value` with at least `minDigits` digits. Leading digits that do not fit in `len` bytes are lost.
    static char* itoa(int value, int minDigits, char* buf, int len);
    /// Prints `value` in fixed point with one to seven decimals, truncated, into `kNumberTextSize` bytes.
    /// Returns null and an `eFtoaError` for magnitudes outside [2^-23, 2^31); zero prints but leaves `error` alone.
    static char* ftoa(float value, char* buf, int* error);
    /// Does nothing: the text is always empty.
    static const char* dtoa(double value);

    static int FixPath(std::string& path);
    static int NormalizePath(std::string& path);
    /// The fixed path of `name` in `folder`; either may be null.
    static int ConcatPathName(std::string& out, const char* folder, const char* name);
    /// Splits at the last separator into a normalized folder and the name as it stands; either output may be null.
    static int SplitPathName(const char* path, std::string* folder, std::string* name);
    /// Fixes the path and replaces its extension, if it has one, by `ext`, which brings its own dot.
    static int ReplaceExtName(std::string& path, const char* ext);
    /// The normalized folder of a path.
    static std::string GetPath(const char* path);

    /// Replaces `out` by the non-empty tokens between any of the delimiters (null: space and tab).
    static int Split(const std::string& text, std::vector<std::string>& out, const char* delimiters);
    /// Strips spaces, tabs and line breaks from both ends.
    static int Trim(std::string& text);
    /// Compares without regard to case. The sign is the reverse of `strcmp`'s: positive when `a` sorts first.
    static int StrCmpI(const char* a, const char* b);
    static int StrCmpNI(const char* a, const char* b, int n);
    /// 1 when `text` matches, else 0. '?' stands for one character and '*' for one or more.
    /// A null or empty pattern matches everything.
    static int Matching(const char* text, const char* pattern, bool noCase);

    static int FixPathW(std::wstring& path);
    static int ReplaceExtNameW(std::wstring& path, const wchar_t* ext);
    static std::wstring GetPathW(const wchar_t* path);
    static int SplitW(const std::wstring& text, std::vector<std::wstring>& out, const wchar_t* delimiters);
    static int TrimW(std::wstring& text);
    /// Does nothing: the answer is always 0.
    static int MatchingW(const wchar_t* text, const wchar_t* pattern, bool noCase);
};

/// `strtod` as the "C" locale has it, whatever locale the host has chosen. 0 when the text starts with no number.
double ParseNumber(const char* text);

constexpr bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }
/// The same two characters, for `find_first_of` and its kin.
constexpr char kPathSeparators[] = "/\\";
