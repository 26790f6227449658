/*
 * Path, splitting, trimming and matching helpers for narrow and wide text. Most KaSF functions
 * forward to templates in the unnamed namespace, which serve both character types. Paths are
 * brought to one form, lower case with backslashes, so that different spellings of a path compare
 * equal. The editing functions change their argument in place and return 0, while the comparisons
 * and Matching return a result.
 */
#include "runtime/base/string_helpers.h"

#include <climits>
#include <utility>

namespace {

template <class Char>
using String = std::basic_string<Char>;

constexpr char kSeparator = '\\';
constexpr size_t kNone = std::string::npos;

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
template <class Char>
Char ToLower(Char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <class Char>
int Fix(String<Char>& path) {
    for (Char& c : path) c = c == '/' ? Char{kSeparator} : ToLower(c);
    return 0;
}

// The extension brings its own dot: "Rock.PNG" with ".dds" becomes "rock.dds". Null just strips
// the old one. The new extension is added after Fix and keeps its case.
template <class Char>
int ReplaceExtension(String<Char>& path, const Char* extension) {
    constexpr Char kDotOrSeparator[] = {'.', kSeparator, 0};
    Fix(path);
    const size_t last = path.find_last_of(kDotOrSeparator);
    // If a separator comes last, any dot belongs to a folder name, as in "a.b\c", and must stay.
    if (last != kNone && path[last] == '.') path.erase(last);
    if (extension) path += extension;
    return 0;
}

// Keeps the trailing separator: "Data/Rock.png" gives "data\". A path whose only separator is its
// first character gives an empty string, as does one without any.
template <class Char>
String<Char> FolderOf(const Char* path) {
    if (!path) return {};
    String<Char> folder = path;
    Fix(folder);
    const size_t last = folder.rfind(kSeparator);
    folder.erase(last == kNone || last == 0 ? 0 : last + 1);
    return folder;
}

// Each character of `delimiters` separates on its own, and a run of them yields no empty tokens: "
// a  b " gives "a" and "b".
template <class Char>
int Tokenize(const String<Char>& text, std::vector<String<Char>>& out, const Char* delimiters) {
    constexpr Char kBlanks[] = {' ', '\t', 0};
    if (!delimiters) delimiters = kBlanks;

    std::vector<String<Char>> tokens;  // `text` may be an element of `out`
    for (size_t start = text.find_first_not_of(delimiters); start != kNone;) {
        const size_t end = text.find_first_of(delimiters, start);
        // For the last token `end` may be kNone; substr then stops at the end of the text, and the
        // next search finds nothing, which ends the loop.
        tokens.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end);
    }
    out = std::move(tokens);
    return 0;
}

template <class Char>
int TrimEnds(String<Char>& text) {
    constexpr Char kWhiteSpace[] = {' ', '\t', '\n', '\r', 0};
    // Text made up of blanks alone finds no position, so the erase empties it.
    text.erase(0, text.find_first_not_of(kWhiteSpace));
    if (!text.empty()) text.erase(text.find_last_not_of(kWhiteSpace) + 1);
    return 0;
}

}  // namespace

int KaSF::FixPath(std::string& path) { return Fix(path); }

int KaSF::NormalizePath(std::string& path) {
    FixPath(path);
    // An empty path stays empty, since a lone separator would turn "no folder" into the root.
    if (!path.empty() && path.back() != kSeparator) path += kSeparator;
    return 0;
}

// "Data/Tex" and "Rock.PNG" give "data\tex\rock.png". With an empty or null folder the name stands
// alone.
int KaSF::ConcatPathName(std::string& out, const char* folder, const char* name) {
    std::string path = folder ? folder : "";  // the arguments may point into `out`
    NormalizePath(path);
    if (name) path += name;
    out = std::move(path);
    return FixPath(out);
}

// The folder is normalised and ends in a separator, but the name keeps its case. Either output may
// be null.
int KaSF::SplitPathName(const char* path, std::string* folder, std::string* name) {
    const std::string whole = path ? path : "";  // `path` may point into an output
    const size_t last = whole.find_last_of(kPathSeparators);
    if (folder) {
        *folder = whole.substr(0, last == kNone ? 0 : last);
        NormalizePath(*folder);
    }
    if (name) *name = whole.substr(last == kNone ? 0 : last + 1);
    return 0;
}

int KaSF::ReplaceExtName(std::string& path, const char* ext) { return ReplaceExtension(path, ext); }

std::string KaSF::GetPath(const char* path) { return FolderOf(path); }

int KaSF::Split(const std::string& text, std::vector<std::string>& out, const char* delimiters) {
    return Tokenize(text, out, delimiters);
}

int KaSF::Trim(std::string& text) { return TrimEnds(text); }

int KaSF::StrCmpI(const char* a, const char* b) { return StrCmpNI(a, b, INT_MAX); }

// Neither text may be null. The result is positive when `b` sorts after `a`: "a" against "c" gives
// 2. Bytes are compared as unsigned, so those above 127 sort after ASCII.
int KaSF::StrCmpNI(const char* a, const char* b, int n) {
    for (int i = 0; i < n; ++i) {
        const auto left = static_cast<unsigned char>(a[i]), right = static_cast<unsigned char>(b[i]);
        // Stops at the first terminator, so neither text is read past its end; the result is 0
        // only if both end here.
        if (!left || !right) return right - left;
        if (const int difference = ToLower(right) - ToLower(left)) return difference;
    }
    return 0;
}

// '?' takes exactly one character and '*' at least one, so "a*c" matches "abc" but not "ac". An
// empty or null pattern matches everything, even null text.
int KaSF::Matching(const char* text, const char* pattern, bool noCase) {
    if (!pattern || !*pattern) return 1;
    if (!text) return 0;

    // After a mismatch only the latest star takes one more character: whatever an earlier star could take, it can too.
    // That bounds the work by the product of the two lengths.
    const char* afterStar = nullptr;
    const char* starEnd = nullptr;
    while (*text) {
        if (*pattern == '*') {
            afterStar = ++pattern;
            starEnd = ++text;
        } else if (*pattern == '?' || *pattern == *text || (noCase && ToLower(*pattern) == ToLower(*text))) {
            ++pattern;
            ++text;
        } else if (afterStar) {
            // Retries from just after the star with one more character given to it. For "*bc" on
            // "abbc", 'c' fails against the second 'b', the star grows to "ab", and "bc" then
            // fits.
            pattern = afterStar;
            text = ++starEnd;
        } else {
            return 0;
        }
    }
    return *pattern == '\0';
}

int KaSF::FixPathW(std::wstring& path) { return Fix(path); }

int KaSF::ReplaceExtNameW(std::wstring& path, const wchar_t* ext) { return ReplaceExtension(path, ext); }

std::wstring KaSF::GetPathW(const wchar_t* path) { return FolderOf(path); }

int KaSF::SplitW(const std::wstring& text, std::vector<std::wstring>& out, const wchar_t* delimiters) {
    return Tokenize(text, out, delimiters);
}

int KaSF::TrimW(std::wstring& text) { return TrimEnds(text); }

int KaSF::MatchingW(const wchar_t*, const wchar_t*, bool) { return 0; }
