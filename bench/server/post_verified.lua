-- wrk: posts a verified daily score (a 3-minute run with its log) for a fresh player each time.
-- The body comes from server_verify_bench with GLIMDROP_BENCH_BODY=FILE; its file is the
-- script's argument. The board's path comes as the URL.
local template = ""

function init(args)
  local f = assert(io.open(args[1], "r"))
  template = f:read("*a")
  f:close()
  math.randomseed(math.floor((os.clock() * 1000000) % 1000000) + os.time())
end

function request()
  local id = string.format("%08x%08x", math.random(0, 0x7fffffff), math.random(0, 0x7fffffff))
  local body = string.gsub(template, "PLAYERIDPLAYERID", id)
  return wrk.format("POST", nil, { ["Content-Type"] = "application/json" }, body)
end
