/*
 * Turns the text of numeric fields into request values that saturate at the field's ends instead
 * of wrapping, and adds three QIntValidator variants that shape what the operator types. Number
 * does the parsing and clamping, and Word and the QLineEdit overloads pass a fixed max or a
 * field's text through it. Hundredths and Level clamp a double and a float the same way.
 */
#include "fieldreader.h"

#include <QLineEdit>

#include <cmath>
#include <limits>

namespace FieldReader {

namespace {

// Digits only, after an optional sign: a whole number, however long.
bool IsWholeNumber(const QString &text)
{
    int i = (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) ? 1 : 0;
    // A lone sign is no number: for "-" the index stops at 1, equal to the size, and the text is
    // rejected.
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i) {
        // The 0x7F test keeps only ASCII digits, since isDigit() alone also accepts digits of
        // other scripts.
        if (!text.at(i).isDigit() || text.at(i).unicode() > 0x7F)
            return false;
    }
    return true;
}

} // namespace

int Number(const QString &text, int max)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = t.toLongLong(&ok);
    // Too long for 64 bits is still past the end (or below 0), not "no number".
    if (!ok && IsWholeNumber(t))
        v = t.startsWith(QLatin1Char('-')) ? -1 : std::numeric_limits<qlonglong>::max();
    else if (!ok)
        return 0;
    // Example with max 65535: "99999999999999999999" overflows 64 bits but is whole, so it becomes
    // the 64-bit maximum and returns 65535, while "-3" and "abc" both return 0.
    if (v <= 0 || max <= 0)
        return 0;
    return v >= max ? max : int(v);
}

int Number(const QLineEdit *edit, int max)
{
    return Number(edit->text(), max);
}

quint16 Word(const QString &text)
{
    return quint16(Number(text, std::numeric_limits<quint16>::max()));
}

quint16 Word(const QLineEdit *edit)
{
    return Word(edit->text());
}

quint16 Hundredths(const QString &text)
{
    bool ok = false;
    const double hz = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(hz) || hz <= 0)
        return 0;
    // 59.94 Hz gives round(5994.0) = 5994, and 700 Hz would give 70000, which saturates at 65535.
    const double hundredths = std::round(hz * 100.0);
    if (hundredths >= std::numeric_limits<quint16>::max())
        return std::numeric_limits<quint16>::max();
    return quint16(hundredths);
}

int Level(float value, int max)
{
    // A NaN fails both tests and reads as 0; 250.7 with max 255 gives 250.
    if (value >= float(max))
        return max;
    if (value > 0)
        return int(value);
    return 0;
}

QString HundredthsText(int hundredths)
{
    return QString::number(hundredths / 100.0, 'f', 2);
}

} // namespace FieldReader

void SaturatingIntValidator::fixup(QString &input) const
{
    bool ok = false;
    // Text that does not parse as a 64-bit number is left as it stands.
    const qlonglong value = input.trimmed().toLongLong(&ok);
    if (ok)
        input = QString::number(qBound(qlonglong(bottom()), value, qlonglong(top())));
}

QValidator::State CappedIntValidator::validate(QString &input, int &pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate)
        return state;
    bool ok = false;
    const qlonglong value = input.trimmed().toLongLong(&ok);
    // With top 255, QIntValidator leaves "300" Intermediate because it has no more digits than the
    // top; here it becomes Invalid, so the keystroke is refused.
    return ok && value > top() ? Invalid : state;
}

void EmptyAsZeroIntValidator::fixup(QString &input) const
{
    if (input.trimmed().isEmpty())
        input = QStringLiteral("0");
}
