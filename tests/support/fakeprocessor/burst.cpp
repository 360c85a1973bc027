/*
 * Generates seeded, reproducible bursts of hostile datagrams for a console to survive. `make`
 * builds one `Maker` from the seed and the model's reply words and asks it for one datagram per
 * slot. `datagram` picks a shape at random and builds it from smaller builders, all from the same
 * `std::mt19937`, so each draw shifts every later one. Whole frames come from `fakewire` with
 * valid checksums.
 */
#include "burst.h"

#include <random>

#include "fakewire.h"

namespace fakeburst {
namespace {

constexpr std::uint16_t kAck = 0x0400;
constexpr std::uint16_t kInquiryEnd = 0x0600;
constexpr std::uint16_t kInquiryEnd2 = 0x8083;
constexpr std::uint16_t kPing = 0x0500;
constexpr std::uint16_t kInquire = 0x8082;
constexpr std::uint16_t kHeartBeat = 0x8200;

class Maker
{
public:
    // Adding these words to the model's table lets `shortFrame` pick them like any reply, with
    // equal weight per entry.
    Maker(std::uint32_t seed, const QVector<std::uint16_t> &words) : m_random(seed), m_words(words)
    {
        m_words << kFunctionSwitched << kInquiryEnd << kInquiryEnd2 << kAck << kPing;
    }

    // A draw of 0–99 picks the shape: 55 in 100 a single frame, then 15, 10, 10 and 10 for the
    // others.
    QByteArray datagram()
    {
        const int kind = below(100);
        if (kind < 55)
            return shortFrame();
        if (kind < 70)
            return severalFrames();
        if (kind < 80)
            return packedReply();
        if (kind < 90)
            return truncated();
        return garbage();
    }

private:
    // n must be at least 1, since the range is 0..n-1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    char byte() { return char(below(256)); }

    // Half of the bytes small, so that indexes and selectors often land in range and the
    // reply is taken in, not only refused.
    QByteArray params()
    {
        QByteArray p(32, '\0');
        for (char &b : p)
            b = below(2) ? char(below(8)) : byte();
        return p;
    }

    // The acknowledgement of an inquiry or a heart-beat exactly as the processor would send it,
    // or one naming anything.
    QByteArray ackParams()
    {
        const int pick = below(4);
        if (pick >= 2)
            return params();
        // Takes the checksum byte (38) and the command word (bytes 4–5, little-endian) of a frame
        // the processor would send with 0x55 parameters, so picks 0 and 1 name an inquiry or a
        // heart-beat exactly.
        const QByteArray acked = fakewire::shortFrame(pick == 0 ? kInquire : kHeartBeat, QByteArray(32, '\x55'));
        return QByteArray(1, acked[38]) + acked.mid(4, 2);
    }

    QByteArray shortFrame()
    {
        const std::uint16_t word = m_words[below(m_words.size())];
        return fakewire::shortFrame(word, word == kAck ? ackParams() : word == kPing ? QByteArray(32, '\x55') : params());
    }

    QByteArray junk(int most)
    {
        // Between 0 and `most` random bytes, both ends included.
        QByteArray j(below(most + 1), '\0');
        for (char &b : j)
            b = byte();
        return j;
    }

    QByteArray severalFrames()
    {
        QByteArray d = junk(5);
        // Two to six frames, each followed by up to five junk bytes, after up to five leading
        // ones.
        for (int i = 2 + below(5); i > 0; --i)
            d += shortFrame() + junk(5);
        return d;
    }

    // A 0x0402 reply whose count byte says anything, packing as many frames as it likes; now
    // and then a long frame of another word.
    QByteArray packedReply()
    {
        QList<QByteArray> frames;
        for (int i = below(fakewire::kMaxPacked + 1); i > 0; --i)
            frames << shortFrame();
        QByteArray f = fakewire::longReply(frames);
        // The count byte is overwritten after the frames are packed; the checksum recomputed below
        // keeps the frame valid despite the lie.
        f[10] = byte();
        if (below(8) == 0) {
            f[8] = byte();
            f[9] = byte();
        }
        f[fakewire::kLongLen - 1] = char(fakewire::checksum(f, fakewire::kLongLen - 1));
        return f;
    }

    QByteArray truncated()
    {
        const QByteArray whole = below(3) ? shortFrame() : packedReply();
        const QByteArray lead = below(2) ? shortFrame() : QByteArray();
        // Keeps 1 to size-1 bytes, so the frame is always cut by at least one byte; a short frame
        // of 39 keeps 1 to 38.
        return lead + whole.left(1 + below(whole.size() - 1));
    }

    QByteArray garbage()
    {
        QByteArray g = junk(1500);
        static const char kShortHead[] = {char(0xED), char(0xCB)};
        static const char kLongHead[] = {char(0xD2), char(0xE3), char(0xF4), char(0x05),
                                         char(0x16), char(0x27), char(0x38), char(0x49)};
        switch (below(3)) {
        case 0:
            g.prepend(kShortHead, sizeof kShortHead);
            break;
        case 1:
            g.prepend(kLongHead, sizeof kLongHead);
            break;
        default:
            break;
        }
        // An empty result is possible only with no header and zero junk; one random byte stands in
        // so no datagram is empty.
        return g.isEmpty() ? QByteArray(1, byte()) : g;
    }

    std::mt19937 m_random;
    QVector<std::uint16_t> m_words;
};

} // namespace

QVector<QByteArray> make(int count, std::uint32_t seed, const QVector<std::uint16_t> &words)
{
    Maker maker(seed, words);
    QVector<QByteArray> out;
    out.reserve(count);
    // Starts at 1 so that `count` includes the end frame; a count of 1 gives only the end frame,
    // and 0 or less gives nothing.
    for (int i = 1; i < count; ++i)
        out << maker.datagram();
    if (count > 0)
        out << fakewire::shortFrame(kBurstEnd, QByteArray());
    return out;
}

} // namespace fakeburst
