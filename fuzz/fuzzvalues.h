#pragma once

#include "fuzzinput.h"
#include "store/notebook.h"
#include "store/notedatabase.h"

#include <QDateTime>

#include <cstring>

// Values of any type for the rows of a table the fuzz input fills, a byte choosing each one's type.
namespace fuzzinput {

// With packed, a sixth kind: a text packed as the note history packs it, of what the input holds.
inline store::ColumnValue valueFrom(QByteArray &input, bool packed = false)
{
    store::ColumnValue value;
    if (input.isEmpty())
        return value;
    const int kind = uchar(input.at(0)) % (packed ? 6 : 5);
    input.remove(0, 1);
    const qsizetype length = std::min<qsizetype>(input.size(), 8);
    const QByteArray piece = input.left(length);
    input.remove(0, length);
    qint64 number = 0;
    memcpy(&number, piece.constData(), size_t(piece.size()));
    switch (kind) {
    case 0: break;
    case 1: value.type = store::ColumnValue::Type::Integer; value.integer = number % 4096 - 16; break;
    case 2: value.type = store::ColumnValue::Type::Real; value.real = double(number) / 3; break;
    case 3: value.type = store::ColumnValue::Type::Text; value.bytes = piece; break;
    case 4: value.type = store::ColumnValue::Type::Blob; value.bytes = piece; break;
    case 5: value.type = store::ColumnValue::Type::Blob; value.bytes = qCompress(piece); break;
    }
    return value;
}

// A page whose typing the commands never need.
struct QuietPage : store::PageEdits
{
    QString typed;
    QString typedText() const override { return typed; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void editsSaved(const store::SaveOutcome &) override {}
    void editsDropped() override {}
};

} // namespace fuzzinput
