#pragma once

#include <QString>

#include <bitset>

class QValidator;

// The answers of a validator that many fields share, worked out once for the
// texts that sentences carry most: one character against a pattern, plain
// digits against a whole-number range, plain decimals against a real range. Checking those then needs no call of
// the validator (a pattern match or a locale-aware number read each time).
// Never changed after it is built, so any thread may ask it.
class ValidatorShortcut
{
public:
    enum class Answer { Accepted, Refused, AskValidator };

    explicit ValidatorShortcut(const QValidator* validator);

    // What the validator would answer for text, when that is known here.
    Answer answer(const QString& text) const;

    // The value of an optional minus, digits, and a point with more digits,
    // at most 15 digits in all, as QString::toDouble reads it; false for
    // every other text.
    static bool readPlainDecimal(const QString& text, double* value);

private:
    Answer singleCharacter(QChar character) const;
    Answer plainDigits(const QString& text) const;
    Answer plainDecimal(const QString& text) const;

    // One-character texts of Latin-1 that a pattern accepts.
    std::bitset<256> m_accepted_characters;
    bool m_knows_characters = false;
    // Whole numbers: plain digits are accepted exactly within the range.
    bool m_knows_digits = false;
    qint64 m_bottom = 0;
    qint64 m_top = 0;
    // Reals: plain decimals are accepted exactly within the range, and a
    // minus is refused when the range has no negative part.
    bool m_knows_decimals = false;
    double m_real_bottom = 0.0;
    double m_real_top = 0.0;
};
