#ifndef FIELDREADER_H
#define FIELDREADER_H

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

} // namespace FieldReader

#endif // FIELDREADER_H
