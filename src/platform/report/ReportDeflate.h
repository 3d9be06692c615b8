#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace report {

// Compresses one text after another at the fastest level into zlib streams, as a PDF's
// streams hold them, with one compressor whose buffer is made once: making it costs more than
// compressing a page.
class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The zlib stream of `data`, after `prefix` bytes of room that the caller fills.
    QByteArray compress(QByteArrayView data, qsizetype prefix = 0);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace report
