/*
 * Numbers the reasons for which the lexer and the block parser give up. Zero alone means success,
 * so callers can test a code as a condition and pass it upward unchanged.
 */
#pragma once

/// Why a CCF text is malformed.
enum eCcfError {
    kCcfOk = 0,
    kCcfNameWithoutValue = -1,
    kCcfNumberAfterName = -2,
    kCcfNameAfterName = -3,
    kCcfStringAfterName = -4,
    kCcfLoneOpeningBracket = -5,
    kCcfEndInString = -6,
    kCcfZeroEscape = -7,
    kCcfEndInEscape = -8,
    kCcfLoneClosingBracket = -9,
    kCcfLoneSlash = -10,
    kCcfAssignmentWithoutKey = -11,
    kCcfSeparatorInEntry = -12,
    kCcfEndInEntry = -13,
    kCcfBraceInEntry = -14,
    kCcfUnbalancedBraces = -15,
    kCcfNestedTooDeeply = -16,
    kCcfInvalidCharacter = -256,
};
