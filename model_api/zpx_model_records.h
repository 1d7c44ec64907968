#pragma once
// Everything a model library shares with the program apart from the
// functions: character types, call modes and every record, each defined
// once here for C and C++ alike.

#include "model_api/zpx_api_base.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_compiler_records.h"
#include "model_api/zpx_conn_records.h"
#include "model_api/zpx_event_records.h"
#include "model_api/zpx_form_records.h"
#include "model_api/zpx_geometry_records.h"
#include "model_api/zpx_program_call_records.h"
#include "model_api/zpx_service_records.h"
#include "model_api/zpx_tool_records.h"
