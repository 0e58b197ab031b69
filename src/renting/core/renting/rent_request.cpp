#include "renting/rent_request.h"

namespace renting {

kernel::Work<net::TextAnswer> requestRent(RentIntent intent, kernel::Work<net::TextAnswer> request) {
    static_cast<void>(intent);
    co_return co_await net::uncut(std::move(request));
}

}  // namespace renting
