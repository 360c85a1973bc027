#ifndef FIELDREADER_H
#define FIELDREADER_H

#include <QIntValidator>
#include <QString>
#include <QtGlobal>

class QLineEdit;

// What a numeric field holds, as a request takes it. A validator checks only what the operator
// types: text put in by code, pasted or left half typed reaches the reader unchecked, so every
// read saturates at the field's ends and never wraps a 16-bit record field (70000 sent as
// 4464). Text that is no number reads as 0.
namespace FieldReader {

// The whole number in the text, within [0, max].
int Number(const QString &text, int max);
int Number(const QLineEdit *edit, int max);

// The same for a 16-bit record field: within [0, 65535].
quint16 Word(const QString &text);
quint16 Word(const QLineEdit *edit);

// A rate in hertz as written ("59.94") in hundredths of a hertz, rounded to the nearest
// hundredth, within [0, 65535].
quint16 Hundredths(const QString &text);

// A level a slider or its field reported (anything the operator typed, as a float) within
// [0, max], truncated towards zero.
int Level(float value, int max);

// The other way: hundredths of a hertz as a rate is written, with two decimals ("59.94").
QString HundredthsText(int hundredths);

} // namespace FieldReader

// A validator for a level field whose typing stops at the scale's ends: a number typed beyond
// them is taken as the end it passed when the editing finishes, never wrapped or dropped.
class SaturatingIntValidator : public QIntValidator
{
public:
    using QIntValidator::QIntValidator;
    void fixup(QString &input) const override;
};

// A validator for a field whose number must never pass its top, not even half typed: the
// keystroke that would take it there is refused (QIntValidator lets a number with as many
// digits as the top stand unfinished, which the next request would send).
class CappedIntValidator : public QIntValidator
{
public:
    using QIntValidator::QIntValidator;
    State validate(QString &input, int &pos) const override;
};

// A validator for a field whose emptied text is the 0 a request reads from it: finishing the
// edit (Return, the focus leaving) puts the 0 in, so the field reports its finished edit like
// any other instead of staying empty, unsent, until some other field's edit sends it.
class EmptyAsZeroIntValidator : public QIntValidator
{
public:
    using QIntValidator::QIntValidator;
    void fixup(QString &input) const override;
};

#endif // FIELDREADER_H
