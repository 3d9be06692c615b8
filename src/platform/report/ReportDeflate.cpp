#include "platform/report/ReportDeflate.h"

#include <isa-l/igzip_lib.h>
#include <new>

namespace report {

// ISA-L's level 1 with its level's buffer, writing the zlib wrapper: a stream a few per cent
// larger than zlib's fastest level gives, in a fraction of the time.
struct Deflater::Stream {
    isal_zstream z{};
    std::unique_ptr<unsigned char[]> level{new unsigned char[ISAL_DEF_LVL1_DEFAULT]};
};

Deflater::Deflater() : stream_(std::make_unique<Stream>()) {}

Deflater::~Deflater() = default;

QByteArray Deflater::compress(QByteArrayView data, qsizetype prefix)
{
    isal_zstream& z = stream_->z;
    // Set up anew for each text: a reset stream leaves the wrapper's header out.
    isal_deflate_init(&z);
    z.level = 1;
    z.level_buf = stream_->level.get();
    z.level_buf_size = ISAL_DEF_LVL1_DEFAULT;
    z.gzip_flag = IGZIP_ZLIB;
    // Room for the stored blocks of data that does not shrink, the wrapper and the trailer.
    QByteArray out(prefix + data.size() + data.size() / 64 + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(data.data()));
    z.avail_in = uint32_t(data.size());
    z.end_of_stream = 1;
    z.flush = NO_FLUSH;
    qsizetype written = prefix;
    for (;;) {
        z.next_out = reinterpret_cast<uint8_t*>(out.data() + written);
        z.avail_out = uint32_t(out.size() - written);
        if (isal_deflate(&z) != COMP_OK)
            throw std::bad_alloc();
        written = out.size() - qsizetype(z.avail_out);
        if (z.internal_state.state == ZSTATE_END)
            break;
        out.resize(out.size() + out.size() / 2 + 64);
    }
    out.resize(written);
    return out;
}

}  // namespace report
