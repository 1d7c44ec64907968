#include "helper_objects/property_exchange_request.h"

TPropertyExchangeRequest& PropertyExchangeRequest() {
  static TPropertyExchangeRequest request;
  return request;
}
