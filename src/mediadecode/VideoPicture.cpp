/*
 * Holds a picture as decoder planes or as a ready image, and turns planes into RGB32 only on
 * request. VideoPicture::toImage() goes to the calling thread's converter, which allocates a
 * padded image and runs convert() over all rows; a caller can also pass convert() its own
 * destination and a band of rows. convert() checks the range, takes a scaling context from a small
 * cache and points the planes at the first row wanted.
 */
#include "mediadecode/VideoPicture.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdlib>

namespace {
// Contexts kept per thread: the whole pictures and the bands of the surfaces that show them.
constexpr size_t MaxContexts = 6;
} // namespace

VideoPicture::VideoPicture(const QImage& image) : m_image(image) {}

VideoPicture VideoPicture::takeFrame(AVFrame* frame)
{
    VideoPicture p;
    AVFrame* own = av_frame_alloc();
    // Without a frame to move into, the result is a null picture and the source frame keeps its
    // buffers.
    if (!own)
        return p;
    av_frame_move_ref(own, frame);
    p.m_frame = std::shared_ptr<AVFrame>(own, [](AVFrame* f) { av_frame_free(&f); });
    return p;
}

int VideoPicture::width() const
{
    return m_frame ? m_frame->width : m_image.width();
}

int VideoPicture::height() const
{
    return m_frame ? m_frame->height : m_image.height();
}

qsizetype VideoPicture::sizeInBytes() const
{
    if (!m_frame)
        return m_image.sizeInBytes();
    // Adds up whole buffers, padding included, so the result can exceed width times height; copies
    // of a picture share these buffers and each report them in full.
    qsizetype bytes = 0;
    for (const AVBufferRef* b : m_frame->buf)
        if (b)
            bytes += qsizetype(b->size);
    return bytes;
}

QImage VideoPicture::toImage() const
{
    return m_frame ? PictureConverter::forThread().toImage(*this) : m_image;
}

PictureConverter::~PictureConverter()
{
    for (const Context& c : m_contexts)
        sws_freeContext(c.sws);
}

PictureConverter& PictureConverter::forThread()
{
    // A scaling context must not be used by two threads at once, so each thread has its own cache,
    // freed when the thread ends.
    thread_local PictureConverter converter;
    return converter;
}

bool PictureConverter::convertsBands(const VideoPicture& picture)
{
    const AVFrame* f = picture.frame();
    // 4:2:0 to RGB of the same size converts two rows at a time from their own chroma row:
    // a band starting on an even row comes out as it does within the whole picture.
    return f && (f->format == AV_PIX_FMT_YUV420P || f->format == AV_PIX_FMT_YUVJ420P) &&
           f->height > 0 && f->height % 2 == 0;
}

SwsContext* PictureConverter::context(int width, int height, int format)
{
    const auto it = std::find_if(m_contexts.begin(), m_contexts.end(), [&](const Context& c) {
        return c.width == width && c.height == height && c.format == format;
    });
    if (it != m_contexts.end()) {
        // Moves the hit to the back and keeps the order of the rest: using A in A B C gives B C A,
        // so the front is the least recently used.
        std::rotate(it, it + 1, m_contexts.end());
        return m_contexts.back().sws;
    }
    SwsContext* sws = sws_getContext(width, height, AVPixelFormat(format), width, height,
                                     AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws)
        return nullptr;
    // Evicts only once the new context exists, so a failed creation leaves the cache as it was.
    if (m_contexts.size() >= MaxContexts) {
        sws_freeContext(m_contexts.front().sws);
        m_contexts.erase(m_contexts.begin());
    }
    m_contexts.push_back({width, height, format, sws});
    return sws;
}

bool PictureConverter::convert(const VideoPicture& picture, int top, int count, uchar* dst,
                               qsizetype bytesPerLine)
{
    const AVFrame* f = picture.frame();
    if (!f || top < 0 || count <= 0 || top + count > f->height)
        return false;
    const bool whole = top == 0 && count == f->height;
    if (!whole && !(convertsBands(picture) && top % 2 == 0 && count % 2 == 0))
        return false;
    // The context is as high as the band, not the picture, so each band height takes its own cache
    // entry.
    SwsContext* sws = context(f->width, count, f->format);
    if (!sws)
        return false;
    // Chroma planes 1 and 2 have half the rows in 4:2:0: a band at row 16 starts at luma row 16
    // and chroma row 8. Other formats get here only with top 0, where the halving has no effect.
    const uint8_t* src[4] = {};
    for (int i = 0; i < 4 && f->data[i]; ++i)
        src[i] = f->data[i] + qsizetype(i == 0 || i == 3 ? top : top / 2) * f->linesize[i];
    uint8_t* out[4] = {dst, nullptr, nullptr, nullptr};
    const int stride[4] = {int(bytesPerLine), 0, 0, 0};
    return sws_scale(sws, src, f->linesize, 0, count, out, stride) == count;
}

QImage PictureConverter::makeImage(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return {};
    // Rounds the row up to 16 pixels: a width of 1080 gets room for 1088, or 4352 bytes.
    const qsizetype bytesPerLine = qsizetype((width + 15) & ~15) * 4;
    auto* data = static_cast<uchar*>(std::malloc(size_t(bytesPerLine) * size_t(height)));
    if (!data)
        return {};
    // The image owns the block from here: std::free runs when the last copy sharing it goes.
    return QImage(data, width, height, bytesPerLine, QImage::Format_RGB32, std::free, data);
}

bool PictureConverter::writesWholeRows(const VideoPicture& picture)
{
    return picture.width() % 16 == 0;
}

QImage PictureConverter::toImage(const VideoPicture& picture)
{
    if (!picture.hasPlanes())
        return picture.image();
    QImage image = makeImage(picture.width(), picture.height());
    if (image.isNull() ||
        !convert(picture, 0, picture.height(), image.bits(), image.bytesPerLine()))
        return {};
    return image;
}
