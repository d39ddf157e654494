#include "services/RunRecords.h"

namespace plimo {

int RunRecords::Add(int) {
    return 0;
}

}  // namespace plimo
