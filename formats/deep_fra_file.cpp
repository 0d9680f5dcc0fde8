#include "deep_fra_file.h"

#include <cmath>
#include <cstring>

#include "atomic_file.h"
#include "file_reading.h"
#include "fra_file.h"
#include "kernels.h"

namespace {

// Precisions a file may ask for; beyond them a centre would take the memory of the machine.
constexpr uint32_t kMinBits = 2;
constexpr uint32_t kMaxBits = 400000;
constexpr size_t kMaxDigits = 130000;
// Extents from 2^-100000 (about 1e-30103) to 2^16.
constexpr int64_t kMinExtentExponent = -100000;
constexpr int64_t kMaxExtentExponent = 16;

template <typename T>
void Put(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// Decimal digits that give back every one of bits when read at that precision.
int DigitsFor(mpfr_prec_t bits) {
    return int(std::ceil(double(bits) * std::log10(2.0))) + 2;
}

void PutNumber(std::string& out, const MpReal& x) {
    const std::string text = x.ToString(DigitsFor(x.Bits()));
    Put(out, uint32_t(x.Bits()));
    Put(out, uint32_t(text.size()));
    out += text;
}

class Reader {
  public:
    Reader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    template <typename T>
    bool Get(T& value) {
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

  private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos = FRACTAL_FILE_SIZE;
};

// Why the number at the reader's position cannot be read, or empty.
std::string GetNumber(Reader& in, MpReal& x) {
    uint32_t bits = 0, n = 0;
    if (!in.Get(bits) || !in.Get(n))
        return "incomplet";
    if (bits < kMinBits || bits > kMaxBits || n == 0 || n > kMaxDigits)
        return "mal formé";
    std::string text;
    if (!in.GetText(n, text))
        return "incomplet";
    MpReal value(0.0, mpfr_prec_t(bits));
    if (!value.Parse(text) || !mpfr_number_p(value.get()))
        return "mal formé";
    x = std::move(value);
    return "";
}

}  // namespace

std::string EncodeDeepFractalFile(const FractalParams& record, const DeepView& view) {
    const FractalFileBytes head = EncodeFractalFile(record);
    std::string out(head.begin(), head.end());
    const uint32_t version = DEEP_FRACTAL_FILE_VERSION;
    std::memcpy(out.data() + 4, &version, sizeof version);
    PutNumber(out, view.centreRe);
    PutNumber(out, view.centreIm);
    Put(out, view.extent.Mantissa());
    Put(out, view.extent.Exponent());
    Put(out, view.maxIter);
    if (record.isJulia) {
        PutNumber(out, view.juliaRe);
        PutNumber(out, view.juliaIm);
    }
    return out;
}

std::string EncodeViewFile(const FractalView& view) {
    if (view.IsDeep())
        return EncodeDeepFractalFile(view.Record(), view.Deep());
    const FractalFileBytes bytes = EncodeFractalFile(view.Record());
    return std::string(bytes.begin(), bytes.end());
}

FractalView ViewOfFile(const FractalParams& record, const std::optional<DeepView>& deep) {
    return deep ? FractalView::AlwaysDeep(*deep, record) : FractalView(record);
}

FileResult DecodeAnyFractalFile(const void* data, size_t size, const std::string& name,
                                FractalParams& params, std::optional<DeepView>& deep) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t version = 0;
    if (size >= 8)
        std::memcpy(&version, bytes + 4, sizeof version);
    if (version != DEEP_FRACTAL_FILE_VERSION) {
        FileResult result = DecodeFractalFile(data, size, name, params);
        if (result.ok())
            deep.reset();
        return result;
    }
    // The record part reads as a record's file of version 0 does.
    FractalFileBytes head{};
    std::memcpy(head.data(), bytes, std::min(size, head.size()));
    std::memset(head.data() + 4, 0, 4);
    FractalParams record = params;
    if (FileResult result =
            DecodeFractalFile(head.data(), std::min(size, head.size()), name, record);
        !result.ok())
        return result;
    const std::string quoted = "« " + name + " »";
    auto failure = [&](const std::string& what) {
        return FileResult::Failure(
            what == "incomplet" ? FileErrorKind::Truncated : FileErrorKind::BadFormat,
            "Le fichier " + quoted + " est " + what +
                " : la vue profonde qui suit la description " + "ne peut pas être lue.");
    };
    // The deep view takes its settings from the record: they are checked first.
    if (std::string problem = ParamsProblem(record); !problem.empty())
        return FileResult::Failure(FileErrorKind::Invalid, name + " : " + problem);
    DeepView view = DeepViewFromParams(record);
    Reader in(bytes, size);
    if (std::string problem = GetNumber(in, view.centreRe); !problem.empty())
        return failure(problem);
    if (std::string problem = GetNumber(in, view.centreIm); !problem.empty())
        return failure(problem);
    double mantissa = 0;
    int64_t exponent = 0;
    uint32_t limit = 0;
    if (!in.Get(mantissa) || !in.Get(exponent) || !in.Get(limit))
        return failure("incomplet");
    if (!(mantissa >= 0.5 && mantissa < 1.0) || exponent < kMinExtentExponent ||
        exponent > kMaxExtentExponent || limit == 0)
        return failure("mal formé");
    if (record.isJulia) {
        if (std::string problem = GetNumber(in, view.juliaRe); !problem.empty())
            return failure(problem);
        if (std::string problem = GetNumber(in, view.juliaIm); !problem.empty())
            return failure(problem);
    }
    // A limit beyond the highest would take the memory of the machine.
    if (std::string problem = DeepLimitProblem(limit); !problem.empty())
        return FileResult::Failure(FileErrorKind::Invalid, name + " : " + problem);
    view.extent = FloatExp::Make(mantissa, exponent);
    view.maxIter = limit;
    FitPrecision(view);
    params = record;
    deep = std::move(view);
    return {};
}

FileResult ReadViewFile(const std::string& path, FractalView& view) {
    std::string bytes;
    FileResult result = ReadFilePrefix(path, DEEP_FRACTAL_FILE_MAX_SIZE, bytes);
    if (!result.ok())
        return result;
    FractalParams params = DefaultParams();
    std::optional<DeepView> deep;
    result = DecodeAnyFractalFile(bytes.data(), bytes.size(), path, params, deep);
    if (result.ok())
        view = ViewOfFile(params, deep);
    return result;
}

FileResult WriteDeepFractalFile(const std::string& path, const FractalParams& record,
                                const DeepView& view) {
    const std::string bytes = EncodeDeepFractalFile(record, view);
    return WriteWholeFile(path, bytes.data(), bytes.size());
}
