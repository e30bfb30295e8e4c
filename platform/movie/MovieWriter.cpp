// MovieWriter: QuickTime movies of one video track through FFmpeg's libraries.
#include "platform/movie/MovieWriter.h"

#if KINEMORA_HAVE_FFMPEG

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

namespace {

// Larger frames are refused rather than allocated.
constexpr int kLargestSide = 16384;
// The encoder's scale of quality: 1 the best, 31 the least.
constexpr int kBestQuantizer = 1;
constexpr int kWorstQuantizer = 31;

// FFmpeg's name for an encoder, with the pixel format it is fed when the movie has alpha and when
// it has none.
struct CodecChoice {
    const char* encoder;
    AVPixelFormat withAlpha;
    AVPixelFormat withoutAlpha;
};

// JPEG has no alpha, so both of its formats are the same. Any code other than PNG and JPEG falls
// to the Animation encoder.
CodecChoice codecFor(uint32_t codec) {
    switch (codec) {
    case MovieSettings::kPng: return {"png", AV_PIX_FMT_RGBA, AV_PIX_FMT_RGB24};
    case MovieSettings::kPhotoJpeg: return {"mjpeg", AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUVJ444P};
    default: return {"qtrle", AV_PIX_FMT_ARGB, AV_PIX_FMT_RGB24};
    }
}

std::string reasonOf(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// Owns every FFmpeg object of one movie. Fields start null and the destructor copes with a
// half-built set, so open can return at any step and its local unique_ptr releases what was made
// so far.
struct MovieWriter::Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* convert = nullptr;
    bool headerWritten = false;
    bool fileOpen = false;
    int quantizer = 0;

    ~Encoder() {
        sws_freeContext(convert);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            // Freeing the format context does not close its file, so that is done first. fileOpen
            // is set only between a successful avio_open2 and the close in finish.
            if (fileOpen) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Every packet the encoder has ready goes into the file; 0 or FFmpeg's error.
    int drain() {
        for (;;) {
            int r = avcodec_receive_packet(codec, packet);
            // Neither code is a failure: EAGAIN means the encoder wants another frame first, EOF
            // that it has been flushed and is empty.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
            if (r < 0) return r;
            // The muxer may change the stream's time base when the header is written, so stamps
            // are converted from the encoder's clock for each packet.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            // Set after the rescaling, in units of the track clock that open asks for, where one
            // frame is 100 units.
            packet->duration = MovieSettings::kFrameDuration;
            packet->stream_index = stream->index;
            r = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (r < 0) return r;
        }
    }
};

MovieWriter::MovieWriter() = default;
// Defined here because unique_ptr needs the complete Encoder type to delete it.
MovieWriter::~MovieWriter() = default;

bool MovieWriter::isAvailable() {
    // Asks only for the Animation encoder and the mov muxer; whether the PNG or JPEG encoder
    // exists is found out in open.
    return avcodec_find_encoder_by_name("qtrle") != nullptr && av_guess_format("mov", nullptr, nullptr) != nullptr;
}

bool MovieWriter::isOpen() const {
    return encoder_ != nullptr;
}

// The result is false in every case, so callers can record the reason and leave with one return
// statement.
bool MovieWriter::fail(const char* step, int code) {
    error_ = std::string(step) + ": " + reasonOf(code);
    return false;
}

// The encoder is opened before the file is created, so settings it refuses leave an existing file
// of that name alone. A movie still open in this writer is dropped unfinished by the first call.
bool MovieWriter::open(const char* path, int width, int height, const MovieSettings& settings, ByteOrder order) {
    close();
    error_.clear();
    frames_ = 0;
    // The libraries' own notes would go to the terminal; what the user needs comes back through error().
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    if (path == nullptr || width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        return fail("The frame size cannot be written", AVERROR(EINVAL));
    const CodecChoice choice = codecFor(settings.codec);
    const AVCodec* codec = avcodec_find_encoder_by_name(choice.encoder);
    if (codec == nullptr) return fail("The codec is not installed", AVERROR_ENCODER_NOT_FOUND);
    const int timeScale = settings.timeScale();
    if (timeScale < 1) return fail("The frame rate cannot be written", AVERROR(EINVAL));

    auto e = std::make_unique<Encoder>();
    // The container is named outright, so the path's extension does not choose it.
    int r = avformat_alloc_output_context2(&e->format, nullptr, "mov", path);
    if (r < 0) return fail("The movie could not be started", r);
    e->codec = avcodec_alloc_context3(codec);
    e->frame = av_frame_alloc();
    e->packet = av_packet_alloc();
    if (e->codec == nullptr || e->frame == nullptr || e->packet == nullptr)
        return fail("The encoder could not be made", AVERROR(ENOMEM));
    AVCodecContext& c = *e->codec;
    c.width = width;
    c.height = height;
    c.pix_fmt = settings.hasAlpha() ? choice.withAlpha : choice.withoutAlpha;
    // One tick is a single unit of the time scale. At 29.97 frames a second the time base is
    // 1/2997 and the rate 2997/100.
    c.time_base = AVRational{1, timeScale};
    c.framerate = AVRational{timeScale, MovieSettings::kFrameDuration};
    c.sample_aspect_ratio = AVRational{1, 1};
    // With 0 the encoder's default key-frame distance stays.
    if (settings.keyFrameRate > 0) c.gop_size = settings.keyFrameRate;
    if (settings.codec == MovieSettings::kPhotoJpeg) {
        // Full-range samples as a JPEG holds them; the quality slider picks the quantizer.
        c.color_range = AVCOL_RANGE_JPEG;
        const double lost = 1.0 - std::clamp(settings.quality, 0, MovieSettings::kLosslessQuality) /
                                      static_cast<double>(MovieSettings::kLosslessQuality);
        // Quality 1024 loses nothing and gives quantizer 1; 512 gives 1 + 0.5 * 30 = 16; 0 gives
        // 31.
        e->quantizer = kBestQuantizer + static_cast<int>(std::lround(lost * (kWorstQuantizer - kBestQuantizer)));
        // Selects constant quality, with the quantizer given in FFmpeg's lambda units.
        c.flags |= AV_CODEC_FLAG_QSCALE;
        c.global_quality = FF_QP2LAMBDA * e->quantizer;
    }
    // Such containers keep codec headers once for the whole track instead of in the packets. The
    // flag has to be set before avcodec_open2 to have effect.
    if (e->format->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    r = avcodec_open2(e->codec, codec, nullptr);
    if (r < 0) return fail("The encoder refused the settings", r);

    e->stream = avformat_new_stream(e->format, nullptr);
    if (e->stream == nullptr) return fail("The video track could not be made", AVERROR(ENOMEM));
    e->stream->time_base = c.time_base;
    e->stream->avg_frame_rate = c.framerate;
    // Copied only after the encoder is open, since opening may fill in the extra data that the
    // track must carry.
    r = avcodec_parameters_from_context(e->stream->codecpar, e->codec);
    if (r < 0) return fail("The video track could not be made", r);

    e->frame->format = c.pix_fmt;
    e->frame->width = width;
    e->frame->height = height;
    // Reads the format and size set just above to work out the buffers; 0 lets the library choose
    // the alignment.
    r = av_frame_get_buffer(e->frame, 0);
    if (r < 0) return fail("The frame could not be made", r);
    // Source and target have the same size, so only the pixel layout changes and no smoothing
    // filter is needed.
    e->convert = sws_getContext(width, height, order == kARGB ? AV_PIX_FMT_ARGB : AV_PIX_FMT_RGBA, width, height,
                                c.pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    if (e->convert == nullptr) return fail("The frame conversion could not be made", AVERROR(EINVAL));
    if (settings.codec == MovieSettings::kPhotoJpeg) {
        // RGBA in full range, out to full-range JPEG samples.
        const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
        // The two 1s mark source and target as full range. The last three values are neutral: no
        // brightness shift, and contrast and saturation of 1.0 in 16.16.
        sws_setColorspaceDetails(e->convert, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
    }

    // The path names a local file whatever it looks like ("pipe:", "http://..."): no protocol but files.
    AVDictionary* fileOnly = nullptr;
    av_dict_set(&fileOnly, "protocol_whitelist", "file", 0);
    r = avio_open2(&e->format->pb, (std::string("file:") + path).c_str(), AVIO_FLAG_WRITE, nullptr, &fileOnly);
    av_dict_free(&fileOnly);
    if (r < 0) return fail("The movie file could not be created", r);
    // From here on the destructor must close the file too, should a later step fail.
    e->fileOpen = true;
    AVDictionary* options = nullptr;
    // The track keeps the clock asked for instead of a finer one of the muxer's choosing.
    av_dict_set_int(&options, "video_track_timescale", timeScale, 0);
    r = avformat_write_header(e->format, &options);
    av_dict_free(&options);
    if (r < 0) {
        encoder_ = std::move(e);
        return fail("The movie could not be started", r);
    }
    e->headerWritten = true;
    width_ = width;
    height_ = height;
    encoder_ = std::move(e);
    return true;
}

bool MovieWriter::writeFrame(const uint8_t* rgba, int stride) {
    // An encoder can be held although its header failed to write, so both conditions are tested.
    if (!encoder_ || !encoder_->headerWritten) return fail("The movie is not open", AVERROR(EINVAL));
    // Rows may be padded but not shorter than the pixels; a negative stride is refused as well.
    if (rgba == nullptr || stride < width_ * 4) return fail("The frame cannot be written", AVERROR(EINVAL));
    // frames_ counts finished frames, so this one's number is frames_ + 1. With failAt_ at 0 the
    // check is off.
    if (failAt_ > 0 && frames_ + 1 == failAt_) return fail("The frame could not be written", AVERROR(ENOSPC));
    Encoder& e = *encoder_;
    // The encoder may still hold a reference to the previous picture's buffer. Without this call
    // the conversion could overwrite pixels it is still using.
    int r = av_frame_make_writable(e.frame);
    if (r < 0) return fail("The frame could not be made", r);
    const uint8_t* source[1] = {rgba};
    const int sourceStride[1] = {stride};
    sws_scale(e.convert, source, sourceStride, 0, height_, e.frame->data, e.frame->linesize);
    // Stamps run 0, 100, 200 and so on. Widening before the multiplication keeps long movies from
    // overflowing an int.
    e.frame->pts = static_cast<int64_t>(frames_) * MovieSettings::kFrameDuration;
    // Only JPEG sets a quantizer; 0 leaves the frames of the other codecs alone.
    if (e.quantizer > 0) e.frame->quality = FF_QP2LAMBDA * e.quantizer;
    r = avcodec_send_frame(e.codec, e.frame);
    if (r < 0) return fail("The frame could not be encoded", r);
    // Emptying the encoder after each frame keeps it ready to accept the next one.
    r = e.drain();
    if (r < 0) return fail("The frame could not be written", r);
    // Counted only once its packets are written without error, so a failed frame does not advance
    // the number or the time stamp.
    ++frames_;
    return true;
}

bool MovieWriter::finish() {
    if (!encoder_ || !encoder_->headerWritten) {
        // Also releases an encoder whose header could not be written.
        close();
        return fail("The movie is not open", AVERROR(EINVAL));
    }
    Encoder& e = *encoder_;
    // A null frame tells the encoder that no more will come, so it gives up the packets it held
    // back. EOF means it was told before, and draining is still right.
    int r = avcodec_send_frame(e.codec, nullptr);
    if (r >= 0 || r == AVERROR_EOF) r = e.drain();
    // The index describes the packets stored, so it is written only after the drain has succeeded.
    if (r >= 0) r = av_write_trailer(e.format);
    if (r >= 0 && e.format->pb != nullptr) {
        // Bytes may still sit in the write buffer. Flushing them now lets a full disk show in the
        // error field before success is reported.
        avio_flush(e.format->pb);
        r = e.format->pb->error;
    }
    // Runs whether or not the steps above failed. It also nulls the pointer, and clearing fileOpen
    // keeps the destructor from closing again.
    int closed = avio_closep(&e.format->pb);
    e.fileOpen = false;
    encoder_.reset();
    // The earlier failure is reported ahead of one from closing.
    if (r < 0) return fail("The movie could not be completed", r);
    if (closed < 0) return fail("The movie could not be completed", closed);
    return true;
}

void MovieWriter::close() {
    encoder_.reset();
}

#else // no FFmpeg

// Empty, but complete, so that the unique_ptr member can be destroyed in this build too.
struct MovieWriter::Encoder {};

MovieWriter::MovieWriter() = default;
MovieWriter::~MovieWriter() = default;

bool MovieWriter::isAvailable() {
    return false;
}

bool MovieWriter::isOpen() const {
    return false;
}

// The error code is ignored, as there is no library here to put it into words.
bool MovieWriter::fail(const char* step, int) {
    error_ = step;
    return false;
}

bool MovieWriter::open(const char*, int, int, const MovieSettings&, ByteOrder) {
    return fail("Movies cannot be written in this build", 0);
}

bool MovieWriter::writeFrame(const uint8_t*, int) {
    return fail("Movies cannot be written in this build", 0);
}

bool MovieWriter::finish() {
    return fail("Movies cannot be written in this build", 0);
}

void MovieWriter::close() {}

#endif
