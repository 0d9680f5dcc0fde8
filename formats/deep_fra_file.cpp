/*
 * Turns fractal views into the bytes of their files and back, for a plain record, a deep view or a
 * coloured view. Encoding takes the record's 88 bytes, changes the version field in place and
 * appends what that version adds; PutDeepBlock writes the same deep block for versions 2 and 3.
 * Decoding goes the other way: DecodeAnyFractalFile picks the path by the version, decodes the
 * record first, then moves a bounded Reader over the rest. Each step builds its result in a local
 * and hands it over only after its checks pass, so a caller's view survives a failed read.
 */
#include "deep_fra_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "atomic_file.h"
#include "file_reading.h"
#include "fra_file.h"
#include "kernels.h"
#include "language.h"
#include "message_format.h"

namespace {

// Precisions a file may ask for; beyond them a centre would take the memory of the machine.
constexpr uint32_t kMinBits = 2;
// The length of a number's text: its digits, and room for its sign, point and exponent.
constexpr size_t kMaxText = 130000;
// A number with the most digits allowed must still fit with its sign, point and exponent: 120414 +
// 20 = 120434 characters, under 130000. Otherwise GetNumber would refuse by length a text that
// PutNumber may write.
static_assert(DEEP_MAX_DIGITS + 20 < kMaxText);

// The bounds are parsed through MpReal and kept as FloatExp because a double cannot hold 1e-30000:
// it would become 0.
FloatExp ExtentOf(const char* text) {
    MpReal value(0.0, 53);
    value.Parse(text);
    return value.ToFloatExp();
}

template <typename T>
void Put(std::string& out, T value) {
    // The bytes go out in memory order, which is the format's little-endian order on a
    // little-endian machine. The argument's type sets the width, hence the casts to uint32_t at
    // the calls: a bare size_t would take 8 bytes on a 64-bit build.
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// Decimal digits that give back every one of bits when read at that precision.
int DigitsFor(mpfr_prec_t bits) {
    // For 53 bits, 53 x 0.30103 = 15.95, rounded up to 16, plus 2 gives 18 digits. For 400000 bits
    // it gives 120412 + 2 = 120414, which is DEEP_MAX_DIGITS; the two limits must change together.
    return int(std::ceil(double(bits) * std::log10(2.0))) + 2;
}

void PutNumber(std::string& out, const MpReal& x) {
    // The text alone does not tell the precision it was rounded at, so the bit count goes with it
    // and GetNumber rebuilds the value at that same precision.
    const std::string text = x.ToString(DigitsFor(x.Bits()));
    Put(out, uint32_t(x.Bits()));
    Put(out, uint32_t(text.size()));
    out += text;
}

// The bytes from pos to end.
class Reader {
  public:
    // Needs pos <= end: the amount left is an unsigned difference and would wrap to a huge number
    // otherwise.
    Reader(const uint8_t* bytes, size_t end, size_t pos = FRACTAL_FILE_SIZE)
        : m_bytes(bytes), m_size(end), m_pos(pos) {}
    template <typename T>
    bool Get(T& value) {
        // Compares with what is left instead of adding to m_pos, so a huge length read from a file
        // cannot overflow the sum. A failed read leaves both the value and the position as they
        // were.
        if (m_size - m_pos < sizeof value)
            return false;
        std::memcpy(&value, m_bytes + m_pos, sizeof value);
        m_pos += sizeof value;
        return true;
    }
    bool GetText(size_t n, std::string& text) {
        if (m_size - m_pos < n)
            return false;
        text.assign(reinterpret_cast<const char*>(m_bytes + m_pos), n);
        m_pos += n;
        return true;
    }
    size_t Position() const { return m_pos; }
    size_t Left() const { return m_size - m_pos; }
    void Skip(size_t n) { m_pos += std::min(n, Left()); }

  private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos;
};

// Why the number at the reader's position cannot be read (Truncated or BadFormat), or None.
FileErrorKind GetNumber(Reader& in, MpReal& x) {
    uint32_t bits = 0, n = 0;
    if (!in.Get(bits) || !in.Get(n))
        return FileErrorKind::Truncated;
    // Both counts come from the file, so they are checked before the text is copied or a number of
    // that precision is allocated.
    if (bits < kMinBits || bits > DEEP_MAX_BITS || n == 0 || n > kMaxText)
        return FileErrorKind::BadFormat;
    std::string text;
    if (!in.GetText(n, text))
        return FileErrorKind::Truncated;
    // The length check leaves room for up to 130000 digits; this one holds the digits before the
    // exponent to the limit before the parsing, whose cost grows with them.
    if (DecimalDigits(text) > DEEP_MAX_DIGITS)
        return FileErrorKind::BadFormat;
    MpReal value(0.0, mpfr_prec_t(bits));
    // mpfr_number_p is zero for NaN and the infinities, so x only receives finite values. It is
    // assigned last and keeps its old value on failure.
    if (!value.Parse(text) || !mpfr_number_p(value.get()))
        return FileErrorKind::BadFormat;
    x = std::move(value);
    return FileErrorKind::None;
}

// What follows the 88 bytes of a deep view's file of version 2.
void PutDeepBlock(std::string& out, const FractalParams& record, const DeepView& view) {
    PutNumber(out, view.centreRe);
    PutNumber(out, view.centreIm);
    // These three are written at the width of their own types, which must stay the double, int64
    // and uint32 that GetDeepBlock reads back in this order.
    Put(out, view.extent.Mantissa());
    Put(out, view.extent.Exponent());
    Put(out, view.maxIter);
    // Nothing in the block tells whether the constant is there. The reader goes by the Julia flag
    // of the record in the first 88 bytes, so the record given here must be the one encoded there.
    if (record.isJulia) {
        PutNumber(out, view.juliaRe);
        PutNumber(out, view.juliaIm);
    }
}

// The deep view of record's settings whose block is at the reader's position; why it cannot
// be read (Truncated or BadFormat), or None.
FileErrorKind GetDeepBlock(Reader& in, const FractalParams& record, DeepView& deep) {
    DeepView view = DeepViewFromParams(record);
    if (FileErrorKind problem = GetNumber(in, view.centreRe); problem != FileErrorKind::None)
        return problem;
    if (FileErrorKind problem = GetNumber(in, view.centreIm); problem != FileErrorKind::None)
        return problem;
    double mantissa = 0;
    int64_t exponent = 0;
    uint32_t limit = 0;
    if (!in.Get(mantissa) || !in.Get(exponent) || !in.Get(limit))
        return FileErrorKind::Truncated;
    // Written as a negated range so that NaN is refused too: every comparison with it is false,
    // and testing for m < 0.5 or m >= 1 would let it pass. FloatExp::Make is reached only with a
    // mantissa in range.
    if (!(mantissa >= 0.5 && mantissa < 1.0) ||
        !DeepExtentInRange(FloatExp::Make(mantissa, exponent)) || limit == 0)
        return FileErrorKind::BadFormat;
    if (record.isJulia) {
        if (FileErrorKind problem = GetNumber(in, view.juliaRe); problem != FileErrorKind::None)
            return problem;
        if (FileErrorKind problem = GetNumber(in, view.juliaIm); problem != FileErrorKind::None)
            return problem;
    }
    view.extent = FloatExp::Make(mantissa, exponent);
    view.maxIter = limit;
    FitPrecision(view);
    deep = std::move(view);
    return FileErrorKind::None;
}

// what is Truncated or BadFormat.
FileResult Failure(FileErrorKind what, const std::string& name, const std::string& part) {
    return FileResult::Failure(
        what,
        Messages::Format(what == FileErrorKind::Truncated
                             ? Messages::tr("Le fichier « %1 » est incomplet : %2 qui suit la "
                                            "description ne peut pas être lue.")
                             : Messages::tr("Le fichier « %1 » est mal formé : %2 qui suit la "
                                            "description ne peut pas être lue."),
                         {name, part}));
}

FileResult DeepFailure(FileErrorKind what, const std::string& name) {
    return Failure(what, name, Messages::tr("la vue profonde"));
}

// A limit beyond the highest would take the memory of the machine.
FileResult LimitFailure(const DeepView& view, const std::string& name) {
    // The kind is Invalid, not BadFormat: the block has been read whole and only the value of its
    // limit is refused.
    if (std::string problem = DeepLimitProblem(view.maxIter); !problem.empty())
        return FileResult::Failure(FileErrorKind::Invalid,
                                   Messages::Format(Messages::tr("%1 : %2"), {name, problem}));
    return {};
}

// The view of a coloured file, after its 88 bytes.
FileResult DecodeColouredView(const uint8_t* bytes, size_t size, const std::string& name,
                              const FractalParams& record, std::optional<DeepView>& deep,
                              Colouring& colouring) {
    Reader in(bytes, size);
    uint32_t flags = 0;
    if (!in.Get(flags))
        return Failure(FileErrorKind::Truncated, name, Messages::tr("la coloration"));
    // An unknown bit could mean other data after the flags, so the file is refused rather than
    // read at the wrong place.
    if (flags > 1)
        return Failure(FileErrorKind::BadFormat, name, Messages::tr("la coloration"));
    std::optional<DeepView> view;
    if (flags == 1) {
        if (std::string problem = ParamsProblem(record); !problem.empty())
            return FileResult::Failure(FileErrorKind::Invalid,
                                       Messages::Format(Messages::tr("%1 : %2"), {name, problem}));
        uint32_t n = 0;
        // Once n is known to fit in what is left, the end computed below lies inside the buffer.
        if (!in.Get(n) || in.Left() < n)
            return DeepFailure(FileErrorKind::Truncated, name);
        const size_t end = in.Position() + n;
        // A second reader that stops at the block's end keeps a wrong length inside the block from
        // taking bytes of the colouring. It does not move the outer reader, which skips the n
        // bytes itself once the block is accepted.
        Reader block(bytes, end, in.Position());
        view.emplace();
        // The block's own length holds it whole: a number cut short is a malformed block.
        if (GetDeepBlock(block, record, *view) != FileErrorKind::None)
            return DeepFailure(FileErrorKind::BadFormat, name);
        // Here the block must be used up exactly, unlike in version 2, where trailing bytes are
        // ignored: if n is one more than the numbers take, the file is malformed.
        if (block.Position() != end)
            return DeepFailure(FileErrorKind::BadFormat, name);
        if (FileResult limit = LimitFailure(*view, name); !limit.ok())
            return limit;
        in.Skip(n);
    }
    uint32_t m = 0;
    std::string text;
    if (!in.Get(m))
        return Failure(FileErrorKind::Truncated, name, Messages::tr("la coloration"));
    // Tested before the text is read, so an excessive length is BadFormat even when the file is
    // also too short for it.
    if (m > kMaxColouringText)
        return Failure(FileErrorKind::BadFormat, name, Messages::tr("la coloration"));
    if (!in.GetText(m, text))
        return Failure(FileErrorKind::Truncated, name, Messages::tr("la coloration"));
    Colouring read;
    if (std::string problem = ParseColouringText(text, read); !problem.empty()) {
        return FileResult::Failure(
            FileErrorKind::BadFormat,
            Messages::Format(Messages::tr("Le fichier « %1 » est mal formé : la coloration qui "
                                          "suit la description ne peut pas être lue (%2)."),
                             {name, problem}));
    }
    // Nothing can be refused any more, so both outputs change together. With flags 0 the local is
    // empty, which clears any deep view the caller held.
    deep = std::move(view);
    colouring = std::move(read);
    return {};
}

}  // namespace

size_t DecimalDigits(const std::string& text) {
    // Without an exponent the search gives npos, which the minimum turns into the whole length:
    // "12.5" is scanned to its end and has 3 digits.
    const size_t end = std::min(text.find_first_of("eE"), text.size());
    return size_t(std::count_if(text.begin(), text.begin() + std::ptrdiff_t(end),
                                [](char c) { return c >= '0' && c <= '9'; }));
}

bool DeepExtentInRange(const FloatExp& extent) {
    static const FloatExp low = ExtentOf(DEEP_MIN_EXTENT), high = ExtentOf(DEEP_MAX_EXTENT);
    // Exponents outside the bounds' decide alone, before a difference could overflow.
    if (extent.Exponent() < low.Exponent() || extent.Exponent() > high.Exponent())
        return false;
    // An exponent equal to a bound's does not settle it: 10000 is about 0.61 x 2^14, so 12000,
    // about 0.73 x 2^14, passes the test above and is refused here.
    return extent >= low && high >= extent;
}

std::string EncodeDeepFractalFile(const FractalParams& record, const DeepView& view) {
    const FractalFileBytes head = EncodeFractalFile(record);
    std::string out(head.begin(), head.end());
    const uint32_t version = DEEP_FRACTAL_FILE_VERSION;
    // The version is the four bytes at offset 4; the rest of the head stays as the record's
    // encoder made it.
    std::memcpy(out.data() + 4, &version, sizeof version);
    PutDeepBlock(out, record, view);
    return out;
}

std::string EncodeViewFile(const FractalView& view) {
    const bool coloured = view.Colouring() != Colouring{};
    if (view.IsDeep() && !coloured)
        return EncodeDeepFractalFile(view.Record(), view.Deep());
    const FractalFileBytes head = EncodeFractalFile(view.Record());
    std::string out(head.begin(), head.end());
    if (!coloured)
        return out;
    const uint32_t version = COLOURED_FRACTAL_FILE_VERSION;
    std::memcpy(out.data() + 4, &version, sizeof version);
    Put(out, uint32_t(view.IsDeep()));
    if (view.IsDeep()) {
        // Built apart because its length goes before it and is known only once the numbers have
        // been turned into text.
        std::string block;
        PutDeepBlock(block, view.Record(), view.Deep());
        Put(out, uint32_t(block.size()));
        out += block;
    }
    const std::string text = ColouringText(view.Colouring());
    Put(out, uint32_t(text.size()));
    out += text;
    return out;
}

FractalView ViewOfFile(const FractalParams& record, const std::optional<DeepView>& deep,
                       const Colouring& colouring) {
    return (deep ? FractalView::AlwaysDeep(*deep, record) : FractalView(record))
        .WithColouring(colouring);
}

FileResult DecodeAnyFractalFile(const void* data, size_t size, const std::string& name,
                                FractalParams& params, std::optional<DeepView>& deep,
                                Colouring& colouring) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t version = 0;
    // With fewer than 8 bytes there is no whole version field; the version stays 0 and the
    // record's decoder judges the data.
    if (size >= 8)
        std::memcpy(&version, bytes + 4, sizeof version);
    // Unknown versions take this path as well, so accepting or refusing them is left to
    // DecodeFractalFile.
    if (version != DEEP_FRACTAL_FILE_VERSION && version != COLOURED_FRACTAL_FILE_VERSION) {
        FileResult result = DecodeFractalFile(data, size, name, params);
        if (result.ok()) {
            deep.reset();
            colouring = Colouring{};
        }
        return result;
    }
    // The record part reads as a record's file of version 0 does.
    FractalFileBytes head{};
    // The copy lets the version be zeroed without touching the caller's data. The size passed on
    // below is the real one, at most 88, so the zeros that pad a short file are not taken for
    // content.
    std::memcpy(head.data(), bytes, std::min(size, head.size()));
    std::memset(head.data() + 4, 0, 4);
    // Decoding goes over a copy of params, which is assigned back only after the part behind the
    // record has been accepted too.
    FractalParams record = params;
    if (FileResult result =
            DecodeFractalFile(head.data(), std::min(size, head.size()), name, record);
        !result.ok())
        return result;
    if (version == COLOURED_FRACTAL_FILE_VERSION) {
        FileResult result = DecodeColouredView(bytes, size, name, record, deep, colouring);
        if (result.ok())
            params = record;
        return result;
    }
    // The deep view takes its settings from the record: they are checked first.
    if (std::string problem = ParamsProblem(record); !problem.empty())
        return FileResult::Failure(FileErrorKind::Invalid,
                                   Messages::Format(Messages::tr("%1 : %2"), {name, problem}));
    Reader in(bytes, size);
    DeepView view;
    if (FileErrorKind problem = GetDeepBlock(in, record, view); problem != FileErrorKind::None)
        return DeepFailure(problem, name);
    if (FileResult limit = LimitFailure(view, name); !limit.ok())
        return limit;
    params = record;
    deep = std::move(view);
    colouring = Colouring{};
    return {};
}

FileResult ReadViewFile(const std::string& path, FractalView& view) {
    std::string bytes;
    FileResult result = ReadFilePrefix(path, DEEP_FRACTAL_FILE_MAX_SIZE, bytes);
    if (!result.ok())
        return result;
    FractalParams params = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
    result = DecodeAnyFractalFile(bytes.data(), bytes.size(), path, params, deep, colouring);
    // The view is replaced only once the whole file has been decoded; any failure returns with it
    // unchanged.
    if (result.ok())
        view = ViewOfFile(params, deep, colouring);
    return result;
}

FileResult WriteDeepFractalFile(const std::string& path, const FractalParams& record,
                                const DeepView& view) {
    // All the bytes are made in memory before the path is touched. This is always a file of
    // version 2, which has no place for a colouring; EncodeViewFile chooses the version that has
    // one.
    const std::string bytes = EncodeDeepFractalFile(record, view);
    return WriteWholeFile(path, bytes.data(), bytes.size());
}
