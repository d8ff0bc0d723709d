-- The accepted matches: one row a match, named by the hash of what makes the match (see
-- matchIdentity), so the same match is taken once however its file was laid out.
CREATE TABLE matches (
    id bigserial PRIMARY KEY,
    identity bytea NOT NULL UNIQUE,
    name text NOT NULL,
    score integer NOT NULL CHECK (score >= 0),
    belt smallint NOT NULL CHECK (belt BETWEEN 0 AND 7),
    frames integer NOT NULL,
    seconds double precision NOT NULL,
    recorded_at text NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now(),
    address text NOT NULL,
    game_version text NOT NULL,
    data_checksum text NOT NULL
);

-- The table is read best first; equal scores keep the order they came in.
CREATE INDEX matches_best ON matches (score DESC, id);
CREATE INDEX matches_name ON matches (name, score DESC);
