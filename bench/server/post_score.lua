-- wrk: posts a daily score for a fresh player each time (a new row, a name claimed when free).
-- The board's path comes as the URL; the day is in it.
local counter = 0
local thread_seed = 0

function init(args)
  thread_seed = math.floor((os.clock() * 1000000) % 1000000)
  math.randomseed(thread_seed + os.time())
end

function request()
  counter = counter + 1
  local id = string.format("%08x%08x", math.random(0, 0x7fffffff), math.random(0, 0x7fffffff))
  local body = string.format(
    '{"player_id":"%s","name":"Bench %d","score":%d,"words":40,"duration":170,"featured_found":true}',
    id, math.random(0, 999999), math.random(100, 999999))
  return wrk.format("POST", nil, { ["Content-Type"] = "application/json" }, body)
end
