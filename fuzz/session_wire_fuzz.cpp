// Feeds arbitrary packets to the session's wire decoder, as a hostile
// program of the same user could send them to the server. A packet either
// decodes to a message that encodes back to the very same bytes, or is an
// error: never a crash, an over-read or a partial message.
#include "session/Wire.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> packet(data, size);
    session::Result<session::wire::Envelope> decoded = session::wire::decode(packet);
    if (!decoded)
        return 0;
    std::vector<uint8_t> again = session::wire::encode(decoded->id, decoded->body);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data))
        std::abort();
    return 0;
}
