// libFuzzer entry for the saved-login decoder. Besides not crashing, a record
// that decodes must survive our writer: encode then decode gives it back
// (with the password member as the empty text, which is all the writer keeps).
#include "NrbfCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const nrbf::DecodeResult decoded = nrbf::decode(QByteArrayView(data, qsizetype(size)));
    if (decoded.ok() != decoded.error.isEmpty())
        std::abort();
    if (!decoded.ok())
        return 0;
    nrbf::SavedLogin expected = *decoded.record;
    expected.password = QString();
    const nrbf::DecodeResult again = nrbf::decode(nrbf::encode(*decoded.record));
    if (!again.ok() || !(*again.record == expected))
        std::abort();
    return 0;
}
