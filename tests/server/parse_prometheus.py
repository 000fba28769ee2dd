#!/usr/bin/env python3
"""Reads a /metrics answer with Prometheus' own text parser and prints its samples as JSON:
{"samples": {"name{label="value",...}": number, ...}, "types": {"family": "counter", ...}}.
Exits non-zero when the text does not parse."""
import json
import sys

from prometheus_client.parser import text_string_to_metric_families

samples, types = {}, {}
with open(sys.argv[1], encoding="utf-8") as text:
    for family in text_string_to_metric_families(text.read()):
        types[family.name] = family.type
        for sample in family.samples:
            labels = ",".join(f'{k}="{v}"' for k, v in sorted(sample.labels.items()))
            samples[f"{sample.name}{{{labels}}}"] = sample.value
print(json.dumps({"samples": samples, "types": types}))
