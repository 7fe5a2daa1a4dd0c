#pragma once

#include <QImage>
#include <QSize>
#include <memory>
#include <vector>

struct AVFrame;
struct SwsContext;

// A decoded picture: the decoder's planes as it gave them (shared, not copied), or an RGB
// image. Planes become RGB32 where the picture is drawn, so a picture that shows is
// converted once, into what shows it, and one that is dropped is never converted.
class VideoPicture
{
public:
    VideoPicture() = default;
    // An RGB picture as it is.
    VideoPicture(const QImage& image); // NOLINT(google-explicit-constructor)
    // Takes the frame's buffers over; the frame is left empty for reuse.
    static VideoPicture takeFrame(AVFrame* frame);

    bool isNull() const { return !m_frame && m_image.isNull(); }
    bool hasPlanes() const { return m_frame != nullptr; }
    int width() const;
    int height() const;
    QSize size() const { return {width(), height()}; }
    // The memory the picture holds.
    qsizetype sizeInBytes() const;
    // The picture as RGB32 (the image itself when it is one).
    QImage toImage() const;

    const AVFrame* frame() const { return m_frame.get(); }
    const QImage& image() const { return m_image; }
    // The same picture (not merely the same pixels).
    bool sameAs(const VideoPicture& o) const
    {
        return m_frame == o.m_frame && m_image.cacheKey() == o.m_image.cacheKey();
    }

private:
    std::shared_ptr<AVFrame> m_frame;
    QImage m_image;
};

// Converts pictures' planes into RGB32, the same pixels one conversion of the whole picture
// gives, a band of rows at a time where the picture allows it (4:2:0, an even height; a band
// starts and ends on even rows). One per thread that converts.
class PictureConverter
{
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // Whether rows of the picture can be converted apart from the rest.
    static bool convertsBands(const VideoPicture& picture);
    // Writes rows [top, top + count) of the picture at dst (row `top` at dst, the next ones
    // bytesPerLine further each). The whole picture always; a band only where convertsBands.
    // Rows shorter than makeImage's leave the last pixels of a width that is not a multiple
    // of eight as they were.
    bool convert(const VideoPicture& picture, int top, int count, uchar* dst,
                 qsizetype bytesPerLine);
    // The whole picture as an RGB32 image; a null image when it cannot be converted.
    QImage toImage(const VideoPicture& picture);
    // An RGB32 image whose rows have room for what the converter writes past a width that
    // is not a multiple of eight (it converts the last pixels only where there is room).
    static QImage makeImage(int width, int height);
    // Whether rows can be converted straight into a wider image at any place in a row:
    // the converter then writes nothing past the picture's width.
    static bool writesWholeRows(const VideoPicture& picture);

    // The converter of the calling thread.
    static PictureConverter& forThread();

private:
    struct Context
    {
        int width, height, format;
        SwsContext* sws;
    };
    SwsContext* context(int width, int height, int format);

    std::vector<Context> m_contexts; // the most recently used last
};
