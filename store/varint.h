#pragma once

#include <QByteArray>

// Numbers written in as few bytes as they need (seven bits a byte, the high bit telling that more follow), as the
// note history's packs and a step's stored rows write them.
namespace store {

inline void putVarint(QByteArray &out, quint64 value)
{
    while (value >= 0x80) {
        out.append(char(value & 0x7f | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

// A signed number, small either side of zero in few bytes.
inline void putSigned(QByteArray &out, qint64 value)
{
    putVarint(out, (quint64(value) << 1) ^ quint64(value >> 63));
}

} // namespace store
