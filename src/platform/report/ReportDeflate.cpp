#include "platform/report/ReportDeflate.h"

#include <new>
#include <zlib.h>

namespace report {

struct Deflater::Stream {
    z_stream z{};
};

Deflater::Deflater() : stream_(std::make_unique<Stream>())
{
    if (deflateInit(&stream_->z, 1) != Z_OK)
        throw std::bad_alloc();
}

Deflater::~Deflater()
{
    deflateEnd(&stream_->z);
}

QByteArray Deflater::compress(QByteArrayView data, qsizetype prefix)
{
    z_stream& z = stream_->z;
    deflateReset(&z);
    QByteArray out(prefix + qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data() + prefix);
    z.avail_out = uInt(out.size() - prefix);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        throw std::bad_alloc();
    out.resize(prefix + qsizetype(z.total_out));
    return out;
}

}  // namespace report
