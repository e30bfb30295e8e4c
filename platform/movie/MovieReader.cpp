// MovieReader: reads the video frames of a movie file through FFmpeg's libraries, for textures.
#include "platform/movie/MovieReader.h"

#if KINEMORA_HAVE_FFMPEG

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Pictures larger than this are refused rather than allocated.
constexpr int kLargestSide = 16384;
// The container formats read as movies (QuickTime and MPEG-4, AVI, Matroska, MPEG streams, Flash video).
constexpr const char* kMovieFormats = "mov,mp4,m4a,3gp,3g2,mj2,avi,matroska,webm,mpeg,mpegts,flv";

double rateOf(AVRational rate) {
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

// The length the stream's index and the file's size can hold, whatever the headers claim: the index spans its
// frames (and the last frame's own time), and every frame takes at least a byte of the file.
double heldLength(AVFormatContext& format, AVStream& video) {
    double held = HUGE_VAL;
    const double frameRate =
        rateOf(video.avg_frame_rate) > 0.0 ? rateOf(video.avg_frame_rate) : rateOf(video.r_frame_rate);
    const int entries = avformat_index_get_entries_count(&video);
    if (entries > 0) {
        // Index times are decoding times, which may run ahead of the shown ones: the span is what counts.
        const AVIndexEntry* first = avformat_index_get_entry(&video, 0);
        const AVIndexEntry* last = avformat_index_get_entry(&video, entries - 1);
        if (first != nullptr && last != nullptr && first->timestamp != AV_NOPTS_VALUE &&
            last->timestamp != AV_NOPTS_VALUE)
            held = static_cast<double>(last->timestamp - first->timestamp) * av_q2d(video.time_base) +
                   (frameRate > 0.0 ? 1.0 / frameRate : 0.0);
    }
    const int64_t fileSize = format.pb != nullptr ? avio_size(format.pb) : -1;
    if (fileSize > 0 && frameRate > 0.0) held = std::min(held, static_cast<double>(fileSize) / frameRate);
    return held;
}

} // namespace

struct MovieReader::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    int64_t startPts = 0;
    bool ended = false;
    // The frame at hand (the last one decoded at or before the last wanted time) and the one decoded after it,
    // kept as decoded pictures and converted only when answered.
    AVFrame* current = nullptr;
    AVFrame* next = nullptr;
    bool haveCurrent = false;
    bool haveNext = false;
    int64_t currentPts = 0;
    int64_t nextPts = 0;

    ~Decoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&current);
        av_frame_free(&next);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    int64_t ptsOf(double seconds) const {
        const double units = seconds * timeBase.den / timeBase.num + 1e-6;
        if (!(units < 9e18)) return std::numeric_limits<int64_t>::max();
        return startPts + static_cast<int64_t>(std::floor(units));
    }

    // Decodes the next frame into `next`; false at the end or on an error.
    bool decodeNext() {
        for (;;) {
            const int received = avcodec_receive_frame(codec, next);
            if (received == 0) {
                const int64_t pts =
                    next->best_effort_timestamp != AV_NOPTS_VALUE ? next->best_effort_timestamp : next->pts;
                nextPts = pts != AV_NOPTS_VALUE ? pts : (haveCurrent ? currentPts + 1 : startPts);
                haveNext = true;
                return true;
            }
            if (received != AVERROR(EAGAIN) || ended) return false;
            if (av_read_frame(format, packet) < 0) {
                ended = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    void advance() {
        av_frame_unref(current);
        av_frame_move_ref(current, next);
        currentPts = nextPts;
        haveCurrent = true;
        haveNext = false;
    }

    bool convert(AVFrame* picture, int width, int height, std::vector<uint8_t>& rgba) {
        scaler =
            sws_getCachedContext(scaler, picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
                                 width, height, AV_PIX_FMT_RGBA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (scaler == nullptr) return false;
        rgba.resize(static_cast<size_t>(width) * height * 4);
        uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        return sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, planes, strides) == height;
    }

    void restartAt(int64_t pts) {
        av_seek_frame(format, stream, pts, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec);
        av_frame_unref(current);
        av_frame_unref(next);
        ended = false;
        haveCurrent = haveNext = false;
    }
};

MovieReader::MovieReader() = default;
MovieReader::~MovieReader() = default;

bool MovieReader::isAvailable() {
    return true;
}

bool MovieReader::isOpen() const {
    return decoder_ != nullptr;
}

void MovieReader::close() {
    decoder_.reset();
    width_ = height_ = timeScale_ = 0;
    duration_ = 0.0;
    hasAlpha_ = false;
}

bool MovieReader::open(const char* path) {
    close();
    if (path == nullptr || path[0] == '\0' || path[0] == '|') return false;
    // Files that are not movies are expected here (pictures are tried as movies first); the libraries' own
    // complaints about them are not for the user.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    auto d = std::make_unique<Decoder>();
    // Paths from project files name local movie files and nothing else: no network or other protocols, no
    // playlist or concatenation formats that would open further files.
    const std::string url = std::string("file:") + path;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kMovieFormats, 0);
    const int opened = avformat_open_input(&d->format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened != 0) return false;
    if (avformat_find_stream_info(d->format, nullptr) < 0) return false;
    const AVCodec* codec = nullptr;
    d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->stream < 0 || codec == nullptr) return false;
    AVStream* video = d->format->streams[d->stream];
    if (video->disposition & AV_DISPOSITION_ATTACHED_PIC) return false;
    d->codec = avcodec_alloc_context3(codec);
    if (d->codec == nullptr || avcodec_parameters_to_context(d->codec, video->codecpar) < 0) return false;
    d->codec->thread_count = 1;
    if (avcodec_open2(d->codec, codec, nullptr) < 0) return false;
    const int w = d->codec->width, h = d->codec->height;
    if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return false;
    d->current = av_frame_alloc();
    d->next = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (d->current == nullptr || d->next == nullptr || d->packet == nullptr) return false;
    d->timeBase = video->time_base;
    if (d->timeBase.num <= 0 || d->timeBase.den <= 0) return false;
    d->startPts = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;

    double seconds = 0.0;
    if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
        seconds = video->duration * av_q2d(d->timeBase);
    else if (d->format->duration > 0)
        seconds = d->format->duration / static_cast<double>(AV_TIME_BASE);
    seconds = std::min(seconds, heldLength(*d->format, *video));
    // A movie of one picture shows as a still.
    if (video->nb_frames == 1) seconds = 0.0;

    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(d->codec->pix_fmt);
    hasAlpha_ = descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA);
    width_ = w;
    height_ = h;
    timeScale_ = d->timeBase.den / std::max(1, d->timeBase.num);
    duration_ = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    decoder_ = std::move(d);
    return true;
}

bool MovieReader::readFrame(double seconds, std::vector<uint8_t>& rgba) {
    if (!decoder_) return false;
    Decoder& d = *decoder_;
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    const int64_t wanted = d.ptsOf(seconds);
    // Going back starts again at the key frame before the wanted time; going forward decodes on.
    if (!d.haveCurrent || wanted < d.currentPts) d.restartAt(wanted);
    for (;;) {
        if (!d.haveNext && !d.decodeNext()) break;
        if (d.nextPts > wanted && d.haveCurrent) break;
        // The wanted time lies at or after this frame (or before the first frame, which then shows).
        const bool beforeFirst = d.nextPts > wanted;
        d.advance();
        if (beforeFirst) break;
    }
    return d.haveCurrent && d.convert(d.current, width_, height_, rgba);
}

#else

struct MovieReader::Decoder {};

MovieReader::MovieReader() = default;
MovieReader::~MovieReader() = default;
bool MovieReader::isAvailable() {
    return false;
}
bool MovieReader::isOpen() const {
    return false;
}
void MovieReader::close() {}
bool MovieReader::open(const char*) {
    return false;
}
bool MovieReader::readFrame(double, std::vector<uint8_t>&) {
    return false;
}

#endif
