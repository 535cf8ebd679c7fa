#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/ from the fixture backend's sample
data and a few hand-made cases. Run it again after the sample data changes; its output is committed.

The first bytes of each input pick what the target exercises (see the target's header comment)."""

import json
import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parent
DATA = ROOT.parent / "fixture_backend" / "data"
CORPUS = ROOT / "corpus"


def load(name):
    text = (DATA / name).read_text(encoding="utf-8").replace("{{MEDIA}}", "http://127.0.0.1:8080/media")
    return json.loads(text)


def nested(depth):
    """Arrays nested `depth` levels deep, balanced, with one number in the middle."""
    return b"[" * depth + b"1" + b"]" * depth


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


class Target:
    def __init__(self, name):
        self.dir = CORPUS / name
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)
        self.count = 0

    def add(self, label, data):
        self.count += 1
        (self.dir / f"{self.count:03d}_{label}").write_bytes(data)


assessments = load("assessments.json")
dimensions = load("assessments_dimensions.json")
values = load("assessment_values.json")
segments = load("body_segment_exercises.json")
configuration = load("sdk_configuration.json")
workouts = load("workouts.json")
templates = load("workout_templates.json")
equipment = load("equipment.json")
attributes = load("template_attributes.json")
flags = load("body_flags.json")
score = load("health_score.json")
a_workout = next(iter(workouts["by_template"].values()))
a_block = a_workout["workout_template_body"]["workout_blocks"][-1]
an_exercise = a_block["exercises"][0]

# configuration_intake: even first byte, the host's message; odd, the backend's configuration answer.
t = Target("configuration_intake")
message = dict(configuration, apiKey="key", userId="user", apiBaseUrl="http://127.0.0.1:1",
               isAppBarTransparent=True, dashboard_items=["health_score", "workouts"])
t.add("message_full", b"\x00" + dumps(message))
t.add("message_fetch", b"\x00" + dumps({"fetchConfiguration": True, "apiBaseUrl": "http://h", "apiKey": "k"}))
t.add("message_fetch_missing_key", b"\x00" + dumps({"fetchConfiguration": True, "apiBaseUrl": "http://h"}))
t.add("message_bad_dashboard", b"\x00" + dumps({"apiKey": "k", "dashboard_items": ["a", 1]}))
t.add("message_no_theme", b"\x00" + dumps({"apiKey": "k", "theme": {"colors": None}, "workoutId": 7}))
t.add("message_wrong_kind", b"\x00" + b'{"assessmentId": 12.0, "reliefId": "3"}')
t.add("message_not_object", b"\x00" + b'["apiKey"]')
t.add("message_malformed", b"\x00" + b'{"apiKey": "k",')
t.add("answer_fixture", b"\x01" + dumps(configuration))
t.add("answer_with_items", b"\x01" + dumps(dict(configuration, dashboard_items=["workouts"], isAppBarTransparent=True)))
t.add("answer_bad_items", b"\x01" + dumps({"dashboard_items": "workouts"}))
t.add("answer_empty", b"\x01" + b"{}")
t.add("answer_big_number", b"\x01" + b'{"assessmentId": 1e400, "reliefId": 99999999999999999999}')
# Nesting far deeper than any record: refused whole by the reader, on both paths.
t.add("message_deep_nesting", b"\x00" + b'{"theme":{"colors":' + nested(100000) + b"}}")
t.add("answer_deep_nesting", b"\x01" + b'{"workout_categories":' + nested(50000) + b"}")

# api_records: the first byte picks the reader (the order of the target's table).
t = Target("api_records")
t.add("assessment", b"\x00" + dumps(assessments[0]))
for a in assessments[1:]:
    t.add(f"assessment_{a['id']}", b"\x00" + dumps(a))
t.add("available_value", b"\x01" + dumps(assessments[0]["available_assessment_values"][0]))
t.add("serie", b"\x02" + dumps(dimensions["assessment_series"][0]))
t.add("category", b"\x03" + dumps(dimensions["assessment_categories"][0]))
t.add("dimensions", b"\x04" + dumps(dimensions))
t.add("cue", b"\x05" + dumps(segments[0]["prescribed_execises"][0]["exercise_cues"][0]))
t.add("prescribed", b"\x06" + dumps(segments[0]["prescribed_execises"][0]))
t.add("segment", b"\x07" + dumps(segments[0]))
t.add("page", b"\x08" + dumps({"type": "Prescription", "id": 101}))
t.add("relief", b"\x09" + dumps({"node_id": 2, "page": {"type": "Assessment", "id": 12}}))
t.add("relief_end", b"\x09" + dumps({"page": None}))
t.add("user_value", b"\x0a" + dumps(values[0]))
t.add("user_value_bilateral", b"\x0a" + dumps(dict(values[0], value=None, left_value="2", right_value="3")))
t.add("assessment_type", b"\x0b" + b'"Discrete slider"')
t.add("assessment_type_unknown", b"\x0b" + b'"Slider"')
t.add("page_type", b"\x0c" + b'"Infographic"')
t.add("assessments", b"\x0d" + dumps(assessments))
t.add("user_values", b"\x0e" + dumps(values))
t.add("segments", b"\x0f" + dumps(segments))
t.add("integer_as_float", b"\x00" + dumps(dict(assessments[0], id=10.0)))
t.add("huge_integer", b"\x08" + b'{"type": "Assessment", "id": 9223372036854775808}')
t.add("deep_nesting", b"\x0d" + nested(30000))

# workout_records: the first byte picks the reader (the order of the target's table).
t = Target("workout_records")
t.add("equipment", b"\x00" + dumps(equipment[0]))
t.add("exercise_data", b"\x02" + dumps(an_exercise["exercise_data"]))
for e in (x for b in a_workout["workout_template_body"]["workout_blocks"] for x in b["exercises"]):
    if e["exercise_data"].get("exercise_cues"):
        t.add("cue", b"\x01" + dumps(e["exercise_data"]["exercise_cues"][0]))
        break
t.add("date_utc", b"\x03" + b'"2024-03-01T08:30:00.123456Z"')
t.add("date_offset", b"\x03" + b'"2024-03-01 08:30:00+02:00"')
t.add("date_local", b"\x03" + b'"20240301T083000"')
t.add("date_only", b"\x03" + b'"2024-03-01"')
t.add("date_bad", b"\x03" + b'"2024-13-45T99:00:00Z"')
t.add("workout_exercise", b"\x04" + dumps(an_exercise))
t.add("block", b"\x05" + dumps(a_block))
t.add("template_body", b"\x06" + dumps(a_workout["workout_template_body"]))
for key, w in workouts["by_template"].items():
    t.add(f"workout_{key}", b"\x07" + dumps(w))
t.add("workout_from_attributes", b"\x07" + dumps(workouts["from_attributes"]))
t.add("template", b"\x08" + dumps(templates[0]))
t.add("category", b"\x09" + dumps(configuration["workout_categories"][0]))
t.add("attributes", b"\x0a" + dumps(attributes))
t.add("body_flag", b"\x0b" + dumps(flags[0]))
for text in ['"42"', '" -0x1F "', '"+12"', '"012"', '"9223372036854775808"', '"-9223372036854775808"',
             '12.9', '-1e30', '"abc"', 'null', '18446744073709551615']:
    t.add("id", b"\x0c" + text.encode())
t.add("equipment_list", b"\x0d" + dumps(equipment))
t.add("template_list", b"\x0e" + dumps(templates))
t.add("flag_list", b"\x0f" + dumps(flags))
# A year far outside what a count of microseconds can hold (found by fuzzing).
t.add("date_out_of_range", b"\x03" + b'"-30202404-01T08:3000.1236"')
t.add("date_far_future", b"\x03" + b'"+999999-12-31T23:59:59.999999Z"')
t.add("deep_nesting", b"\x07" + b'{"workout_template_body":' + nested(30000) + b"}")

# api_response: operation, status and content-type selector bytes, then the body.
t = Target("api_response")
def answer(op, status, ctype, body, label):
    t.add(label, bytes([op, status, ctype]) + body)
envelope = lambda result: dumps({"result": result})
answer(0, 0, 1, envelope(assessments), "assessments")
answer(1, 0, 2, envelope(assessments[0]), "assessment")
answer(1, 4, 0, b'{"error": "not found"}', "assessment_404")
answer(2, 0, 0, envelope(values), "user_values_no_charset")
answer(3, 0, 3, envelope(dimensions), "dimensions")
answer(4, 0, 1, b'{"result": null}', "submit")
answer(5, 0, 5, envelope(segments), "segments_latin1")
answer(6, 0, 1, envelope(segments[0]["prescribed_execises"][0]), "prescribed")
answer(7, 0, 1, envelope({"node_id": 3, "page": {"type": "Infographic", "id": 1}}), "next_page")
answer(8, 0, 1, envelope(configuration), "configuration")
answer(8, 4, 1, b"", "configuration_404")
answer(9, 6, 1, b'{"error": "boom"}', "event_500")
answer(0, 7, 1, b"", "redirect")
answer(0, 0, 9, envelope([]), "utf16")
answer(0, 0, 14, b"application/json; charset=windows-1252\n" + envelope([]), "raw_content_type")
answer(2, 0, 7, '{"result": [{"name": "Zoë"}]}'.encode("utf-8"), "ascii_with_non_ascii")
answer(0, 0, 1, b'\xff\xfe{"result": []}', "bad_utf8")
answer(3, 0, 1, b'{"result": 1e400}', "number_overflow")
answer(0, 0, 1, b'{"result":' + nested(30000) + b"}", "deep_nesting")
# The answer echoes the key: in a charset full of quotes, as an unknown assessment type, as a refused body.
answer(0, 0, 14, b'application/json; charset=x",g"assessment_video"fuzz-api-key-3f9cid"x\n' + envelope([]),
       "key_in_charset")
answer(0, 0, 1, envelope([dict(assessments[0], assessment_type="FUZZ-API-KEY-3F9C")]), "key_as_type")
answer(7, 0, 1, envelope({"node_id": 3, "page": {"type": "fuzz-api-key-3f9c", "id": 1}}), "key_as_page_type")
answer(2, 6, 1, b"fuzz-api-key-3f9c", "key_in_refused_body")

# second_client_response: operation, status and content-type selector bytes, then the body.
t = Target("second_client_response")
def answer2(op, status, ctype, body, label):
    t.add(label, bytes([op, status, ctype]) + body)
ok = lambda result: dumps({"success": True, "result": result})
answer2(0, 0, 1, ok(equipment), "equipment")
answer2(1, 0, 2, ok(attributes), "attributes")
answer2(2, 0, 0, ok(workouts["from_attributes"]), "from_attributes")
answer2(3, 0, 1, ok(a_workout), "workout")
answer2(4, 0, 1, ok(templates), "templates")
answer2(5, 0, 3, ok(flags), "flags_latin1")
answer2(6, 0, 1, ok(score), "score")
answer2(3, 0, 1, dumps({"success": False, "error_message": "No template"}), "no_template")
answer2(3, 0, 1, dumps({"success": False, "error_message": {"user_id": ["is required", 1.5]}}), "message_object")
answer2(3, 0, 1, dumps({"success": False}), "default_message")
answer2(3, 7, 1, b"", "status_404")
answer2(3, 0, 8, b"application/json; charset=koi8-r\n" + ok(score), "raw_content_type")
answer2(6, 0, 1, b'{"success": "yes"}', "success_not_bool")
answer2(6, 0, 1, b"[" * 64 + b"]" * 64, "nested")
answer2(3, 0, 1, b'{"success":true,"result":' + nested(30000) + b"}", "deep_nesting")
# The answer echoes the key: in a charset full of quotes, as the reason for a refusal, as "success".
answer2(0, 0, 8, b'application/json; charset=x",g"result"fuzz-api-key-77d1"x\n' + ok(equipment), "key_in_charset")
answer2(3, 0, 1, dumps({"success": False, "error_message": "invalid Apikey fuzz-api-key-77d1"}), "key_echoed")
answer2(6, 0, 1, b'{"success": "fuzz-api-key-77d1"}', "key_as_success")

for d in sorted(CORPUS.iterdir()):
    print(f"{d.name}: {len(list(d.iterdir()))} inputs")
